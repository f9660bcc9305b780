/*
 * Builds the window's sentences without keeping any state, so they may be asked for in any order.
 * Fixed texts come back as they are; counted ones go through russian::plural, which chooses the
 * word form, and only then get their numbers. Failures are worded by the letter and strong modules
 * and wrapped here. User text is inserted as given, so it must be escaped beforehand.
 */
#include "actions/WindowMessages.h"

#include "commands/MessageBoxes.h"
#include "letter/FailureMessage.h"
#include "russian/Plural.h"
#include "strong/FailureMessage.h"

namespace actions::messages {

QString noText()
{
    return QStringLiteral("Введите текст для шифрования!");
}

QString noKeyWord()
{
    return QStringLiteral("Введите ключевое слово!");
}

// The count is used twice, to choose the form and to fill %1: 1 takes «символ», 2 «символа», 5
// «символов». %2 stands right after the verb without a space, so the key word's insert brings its
// own leading space, and for the left pane's text an empty string leaves no double space.
QString charactersReplaced(std::uint64_t count, ReplacedIn where)
{
    return russian::plural(count,
                           QStringLiteral("%1 символ, которого нет в кодировке Windows-1251, заменён%2 знаком «?»."),
                           QStringLiteral("%1 символа, которых нет в кодировке Windows-1251, заменены%2 знаком «?»."),
                           QStringLiteral("%1 символов, которых нет в кодировке Windows-1251, заменены%2 знаком «?»."))
        .arg(count)
        .arg(where == ReplacedIn::KeyWord ? QStringLiteral(" в ключевом слове") : QString());
}

QString pastedTextCut()
{
    return QStringLiteral("Вставленный текст обрезан на символе с кодом 0, которого окно не может "
                          "показать: остальная его часть не вставлена.");
}

// Names what a press will do, not the present state: a masked key word gives «Показать».
QString keyWordButtonCaption(bool masked)
{
    return masked ? QStringLiteral("Показать") : QStringLiteral("Скрыть");
}

QString notLikeText()
{
    return QStringLiteral("Результат не похож на текст: возможно, ключевое слово неверное или текст не был "
                          "зашифрован.");
}

QString letterFailure(const letter::LetterFailure &failure)
{
    return commands::sentence(letter::failureMessage(failure));
}

// Starts with a space because it is appended to a finished sentence.
QString placeSelected()
{
    return QStringLiteral(" Это место выделено в тексте слева.");
}

// Worded as for a letter; strongFileUnreadable asks for the file wording of the same failure.
QString strongFailure(const strong::StrongFailure &failure)
{
    return commands::sentence(strong::failureMessage(failure, strong::StrongForm::Letter));
}

QString strongLetterNotRecoverable()
{
    return QStringLiteral("Это надёжное письмо: его ключевое слово нельзя подобрать по тексту, как у письма, "
                          "зашифрованного простым ключевым словом. Его можно только проверить: введите ключевое "
                          "слово и выберите «Дешифровать».");
}

QString decryptedFromStrongLetter()
{
    return QStringLiteral("Надёжное письмо: подлинность проверена");
}

QString decryptedWithKeyWordCipher()
{
    return QStringLiteral("Старый шифр: подлинность не проверена");
}

QString contentIsNotText(std::uint64_t size)
{
    return QStringLiteral("В письме не текст, а файл (%1): окно показывает только текст. "
                          "Сохранить файл из письма на диск, байт в байт?")
        .arg(QString::fromStdString(russian::byteCount(size)));
}

QString keyWordCipherFound()
{
    return QStringLiteral("Простой шифр бережёт текст только от беглого взгляда: его ключевое слово находится по "
                          "самому шифрованному тексту. Не берите это ключевое слово для надёжного письма.");
}

QString strongLettersKeyWord()
{
    return QStringLiteral("Этим ключевым словом в этот раз уже зашифровано или прочитано надёжное письмо. Простой "
                          "шифр выдаёт своё ключевое слово любому, у кого есть шифрованный текст, а с ним и "
                          "надёжное письмо.\n\nВсё равно зашифровать простым шифром с этим словом?");
}

// The guessing time lands in the middle of a sentence, after «можно подобрать», so it must be a
// phrase that reads on from there, not a bare number.
QString weakKeyWord(const QString &guessingTime)
{
    return QStringLiteral("Ключевое слово слабое: его можно подобрать %1, и тогда письмо прочтёт любой.\n\n"
                          "Надёжнее четыре-пять не связанных между собой слов, например «сова мост зелёный "
                          "кефир» (только придумайте свои). Передайте ключевое слово получателю не с письмом, "
                          "а иначе: при встрече или по телефону.\n\n"
                          "Всё равно зашифровать с этим словом?")
        .arg(guessingTime);
}

QString dropWhileDeriving()
{
    return QStringLiteral("Файл не открыт: окно вычисляет ключ надёжного письма из ключевого слова, и пока "
                          "оно его не вычислит, команды ждут. Перетащите файл снова, когда курсор станет обычным.");
}

// The memory is widened to 64 bits before 1023 is added, so a value near the 32-bit limit cannot
// wrap to a small one. 65536 KiB gives 64 MiB, and 65537 KiB gives 65.
QString costlyDerivation(std::uint32_t memoryKiB, std::uint32_t passes)
{
    // Rounded up: a letter that asks a little more is not told as asking less.
    const std::uint64_t memoryMiB = (std::uint64_t(memoryKiB) + 1023) / 1024;
    // The passes are a counted phrase of their own, completed by the inner arg before it fills the
    // outer %2: 3 becomes «3 прохода».
    return QStringLiteral("Вычисляется ключ надёжного письма. Письмо требует для него больше, чем письма "
                          "Кловерина: %1 МиБ памяти и %2, и это может занять несколько секунд. Если вы не "
                          "ждали такого письма, нажмите «Отмена».")
        .arg(memoryMiB)
        .arg(russian::plural(passes, QStringLiteral("%1 проход"), QStringLiteral("%1 прохода"),
                             QStringLiteral("%1 проходов"))
                 .arg(passes));
}

QString cancelDerivation()
{
    return QStringLiteral("Отмена");
}

QString derivationNotStarted()
{
    return QStringLiteral("Ключ надёжного письма не вычислен: система не дала программе запустить для этого "
                          "поток (ей не хватает памяти или других ресурсов). Закройте другие программы и "
                          "попробуйте снова");
}

// After «из» the noun is in the genitive, so the second and third forms are alike: «из 21 файла»,
// but «из 3 файлов» and «из 5 файлов». The name is filled in last, so a percent sign with a digit
// in it is not taken for a place marker.
QString onlyFirstFileOpened(std::uint64_t count, const QString &escapedName)
{
    return russian::plural(count, QStringLiteral("Открыт только первый из %1 файла: «%2»."),
                           QStringLiteral("Открыт только первый из %1 файлов: «%2»."),
                           QStringLiteral("Открыт только первый из %1 файлов: «%2»."))
        .arg(count)
        .arg(escapedName);
}

// The question spells out what «Нет» does because in readForPane a refusal still opens the file,
// with its bytes unconverted.
QString looksLikeUtf8(const QString &escapedName)
{
    return QStringLiteral("Файл «%1» похож на текст в кодировке UTF-8. Открыть его как UTF-8?\n\n"
                          "«Нет» откроет его байт в байт, как текст Windows-1251 (так "
                          "открывается шифрованный текст).")
        .arg(escapedName);
}

// The offset is also the number of bytes before the code 0: at offset 5, bytes 0 to 4 precede it.
QString textCutAtByte(std::uint64_t offset)
{
    return QStringLiteral("Текст обрезан на байте %1 (счёт с нуля): там в файле код 0, которого окно не может "
                          "показать. Остальная часть файла не открыта.")
        .arg(offset);
}

// Both values go into one arg call, which fills the markers in a single pass; with chained calls,
// a «%2» inside the path would be replaced by the reason.
QString strongFileUnreadable(const QString &escapedFullPath, const strong::StrongFailure &failure)
{
    return QStringLiteral("Файл «%1» начинается как надёжный файл, но прочесть его нельзя: %2")
        .arg(escapedFullPath, QString::fromStdString(strong::failureMessage(failure, strong::StrongForm::File)));
}

QString noResult()
{
    return QStringLiteral("Зашифрованный текст отсутствует!");
}

} // namespace actions::messages

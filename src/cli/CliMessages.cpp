#include "cli/CliMessages.h"

#include "codepage/EscapedText.h"
#include "russian/Plural.h"
#include "strong/Cost.h"

#include <cerrno>
#include <cstring>

#ifndef KLOVERIN_VERSION
#error "KLOVERIN_VERSION must come from the build (the project's version)"
#endif

namespace cli::messages {
namespace {

// A name or other text the user gave, in «guillemets», its control
// characters and bytes that are not UTF-8 escaped (codepage/EscapedText.h).
std::string quoted(std::string_view text)
{
    return "«" + codepage::escapedText(text) + "»";
}

} // namespace

std::string help()
{
    return R"(Использование:
  kloverin-cli encrypt [--armor] [--strong [--cost ПАМЯТЬ,ПРОХОДЫ]]
                       [--key-file ФАЙЛ] [--encoding КОДИРОВКА]
                       [-o ВЫХОД] [ВХОД]
  kloverin-cli decrypt [--strong] [--key-file ФАЙЛ] [--encoding КОДИРОВКА]
                       [-o ВЫХОД] [ВХОД]
  kloverin-cli recover-key [--max-length N] [--report] [ВХОД]
  kloverin-cli --help | --version

Письмо, которое никто, кроме получателя, не должен прочесть, шифруйте
надёжно: encrypt --strong --armor пишет надёжное письмо для почты и
мессенджеров (форма письма с «Version: 2»), encrypt --strong без --armor —
двоичный надёжный файл. Ключ получается из ключевого слова (его UTF-8)
медленной функцией Argon2id со случайной солью, текст шифруется
XChaCha20-Poly1305 кусками по 64 КиБ, каждый со своей подписью. Без
ключевого слова такой текст не прочесть и не изменить незаметно;
подобрать можно только само ключевое слово, поэтому оно должно быть
длинным и неочевидным (четыре-пять не связанных между собой слов), и
передают его получателю не с письмом, а иначе: при встрече или по
телефону. Получение ключа занимает около секунды и 256 МиБ памяти;
--cost повышает эту стоимость. decrypt узнаёт надёжный файл и надёжное
письмо сам и выводит только проверенные куски: неверное ключевое слово,
изменённый или оборванный текст, неизвестный способ шифрования и
стоимость выше допустимой — ошибка (код 1) со своим сообщением; файл
-o тогда не создаётся, а если часть текста уже ушла в стандартный
вывод, сообщение говорит, что она неполная и доверять ей нельзя.
Подлинность проверяется только у надёжного письма: расшифровав старым
шифром, decrypt говорит в стандартный поток ошибок, что текст не
проверен, а decrypt --strong принимает только надёжное письмо или файл
(сценариям нужен именно он). Надёжный файл несёт любые байты, и код 0
тоже (фото, архив). Текст в UTF-8 encrypt --strong берёт как есть,
и decrypt узнаёт его сам: показывает на терминале буквами, а в файл
и в канал пишет те же байты.

Без --strong encrypt и decrypt шифруют простым шифром ключевого слова,
как команды «Шифровать» и «Дешифровать» программы «Кловерин»: к коду
каждого символа текста в кодировке Windows-1251 прибавляется (или из
него вычитается) код символа ключевого слова, повторённого вдоль
текста, с переносом по 255. Результат побайтно совпадает с тем, что
программа сохраняет в файл. Простой шифр бережёт текст только от
беглого взгляда: его ключевое слово находится по самому шифрованному
тексту (recover-key), поэтому оно никогда не должно быть ключевым
словом надёжного письма; encrypt без --strong напоминает об этом
строкой в стандартном потоке ошибок.

ВХОД и ВЫХОД по умолчанию — стандартный ввод и стандартный вывод;
«-» тоже их обозначает. Текст читается как байты; для простого шифра
он не должен содержать код 0. Данные обрабатываются потоком, любой длины.

Шифрованный текст — байты Windows-1251 с управляющими кодами: он
сохраняется в файл, а на терминал encrypt его не выводит. Для почты
и мессенджеров есть форма письма (--armor): строки ASCII между
«-----BEGIN KLOVERIN LETTER-----» и «-----END KLOVERIN LETTER-----»
с контрольной суммой; она переживает смену переводов строк, перенос
строк, пробелы по краям и цитирование «> ». decrypt узнаёт письмо сам,
если слова «KLOVERIN LETTER» стоят в первых 64 КиБ входа (текст до
и после письма пропускается), иначе дешифрует байты как есть.
Повреждённое письмо — ошибка с указанием строки; выходной файл -o
тогда не создаётся.

Открытый текст (вход encrypt, выход decrypt) может быть в UTF-8:
см. --encoding. Символ, которого нет в Windows-1251, или неверная
последовательность UTF-8 на входе — ошибка с номером байта; выходной
файл -o тогда не создаётся (прежний остаётся), а в стандартный вывод
могла уйти часть результата до места ошибки: при коде завершения 1 его
нужно отбросить. Без --encoding decrypt показывает текст на терминале
с локалью UTF-8 (в Windows — в любой консоли) буквами, в UTF-8; в файл
и в канал идут байты как есть. encrypt без --encoding предупреждает,
если вход похож на текст в UTF-8.

Если результат decrypt не похож на текст (ключевое слово неверное или
текст не был зашифрован), он всё равно записывается, а в стандартный
поток ошибок пишется предупреждение; код завершения 0.

recover-key подбирает забытое ключевое слово по одному шифрованному
тексту русского письма (ВХОД, в том числе в форме письма --armor)
и пишет его в стандартный вывод одной строкой UTF-8 с переводом строки
LF — так, как его читает --key-file:
  kloverin-cli recover-key письмо.enc > ключ.txt &&
  kloverin-cli decrypt --key-file ключ.txt письмо.enc
Больше в стандартный вывод ничего не пишется. Ключ пишется, если на
символ ключа приходится не меньше 5 байт шифртекста (меньше 7 — с
предупреждением, что ключ может оказаться неверным); если текст короче
или ни один ключ его не объясняет, ключ не пишется (код завершения 1).

Параметры:
      --armor           encrypt: записать шифрованный текст в форме
                        письма (переводы строк LF, в Windows CR LF)
      --strong          encrypt: зашифровать надёжно (Argon2id и
                        XChaCha20-Poly1305): надёжный файл, с --armor —
                        надёжное письмо; decrypt: только надёжное письмо
                        или файл, всё иное — ошибка (код 1)
      --cost ПАМЯТЬ,ПРОХОДЫ
                        encrypt --strong: стоимость получения ключа —
                        память в МиБ (от 64 до 512) и число проходов
                        (от 2 до 4); по умолчанию 256,3
  --key-file ФАЙЛ       взять ключевое слово из первой строки ФАЙЛА
                        (текст UTF-8, без перевода строки LF или CR LF;
                        строка не длиннее 64 КиБ, код 0 в ней — ошибка);
                        без этого параметра ключевое слово спрашивается
                        на терминале без отображения, при шифровании
                        дважды
      --encoding КОДИРОВКА
                        кодировка открытого текста: cp1251 (по умолчанию,
                        байты как есть) или utf-8 (при шифровании метка
                        порядка байтов в начале пропускается, при
                        дешифровании UTF-8 пишется без неё)
  -o, --output ВЫХОД    записать результат в файл ВЫХОД; прежний файл
                        заменяется только после успешного завершения,
                        при ошибке или прерывании он остаётся как был
      --max-length N    recover-key: пробовать ключи длиной от 1 до N
                        символов (по умолчанию 64, не больше 1000)
      --report          recover-key: написать в стандартный поток ошибок
                        отчёт: оценку каждой длины ключа столбиками,
                        каждый символ ключа с уверенностью и ближайшими
                        вариантами, предупреждение о коротком тексте
  -h, --help            показать эту справку и выйти
      --version         показать версию и выйти

Ключевое слово в командной строке не передаётся. Его символы должны
иметь коды в кодировке Windows-1251.

Коды завершения:
  0  успешно
  1  ошибка в данных, ключевом слове или файлах (в том числе прерывание);
     для recover-key также: код 0 во входных данных, пустой или слишком
     короткий текст, ключ, который нельзя записать строкой (CR или LF),
     надёжное письмо или файл
  2  неверное использование (в том числе шифрованный текст без --armor
     на терминал)
)";
}

std::string version() { return "kloverin-cli " KLOVERIN_VERSION "\n"; }

std::string seeHelp() { return "Справка: kloverin-cli --help"; }

std::string missingCommand() { return "не указана команда: encrypt, decrypt или recover-key"; }

std::string unknownCommand(std::string_view word)
{
    return "неизвестная команда " + quoted(word) + ": ожидается encrypt, decrypt или recover-key";
}

std::string unknownOption(std::string_view option)
{
    return "неизвестный параметр " + quoted(option);
}

std::string missingValue(std::string_view option)
{
    return "у параметра " + quoted(option) + " нет значения";
}

std::string repeatedOption(std::string_view option)
{
    return "параметр " + quoted(option) + " указан дважды";
}

std::string versionWithArguments(std::string_view argument)
{
    return "--version пишется без других аргументов, а здесь ещё " + quoted(argument);
}

std::string extraArgument(std::string_view argument)
{
    return "лишний аргумент " + quoted(argument) + ": входной файл может быть только один";
}

std::string unknownEncoding(std::string_view name)
{
    return "неизвестная кодировка " + quoted(name) + ": ожидается cp1251 или utf-8";
}

std::string badMaxKeyLength(std::string_view value, std::size_t longest)
{
    return "наибольшая длина ключа " + quoted(value) + " должна быть целым числом от 1 до "
        + std::to_string(longest);
}

std::string optionNotForRecovery(std::string_view option)
{
    return "параметр " + quoted(option)
        + " не относится к команде recover-key: она читает только шифртекст и пишет ключ в стандартный вывод";
}

std::string optionOnlyForRecovery(std::string_view option)
{
    return "параметр " + quoted(option) + " относится только к команде recover-key";
}

std::string letterFormWithDecrypt()
{
    return "параметр «--armor» только для encrypt: decrypt узнаёт форму письма сам";
}

std::string binaryToTerminal()
{
    return "шифрованный текст — двоичные данные, терминал их исказит: "
           "для письма укажите --armor, для файла — -o ФАЙЛ (или перенаправьте вывод)";
}

std::string badCost(std::string_view value)
{
    return "стоимость ключа " + quoted(value) + " должна быть записана как ПАМЯТЬ,ПРОХОДЫ: память в МиБ от "
        + std::to_string(strong::kMinimumCost.memoryKiB / 1024) + " до "
        + std::to_string(strong::kCeilingCost.memoryKiB / 1024) + ", проходов от "
        + std::to_string(strong::kMinimumCost.passes) + " до " + std::to_string(strong::kCeilingCost.passes);
}

std::string costWithDecrypt()
{
    return "параметр «--cost» только для encrypt: стоимость ключа надёжного письма записана в нём самом";
}

std::string costWithoutStrong() { return "параметр «--cost» задаёт стоимость ключа надёжного письма: он только вместе с --strong"; }

const char *keyPrompt() { return "Ключевое слово: "; }

const char *keyConfirmPrompt() { return "Повторите ключевое слово: "; }

std::string keyMismatch() { return "ключевые слова не совпадают"; }

std::string noTerminal(int error)
{
    return "нет терминала, чтобы спросить ключевое слово (" + systemError(error)
        + "); укажите файл с ключевым словом: --key-file ФАЙЛ";
}

std::string terminalFailed(int error)
{
    return "не удалось прочитать ключевое слово с терминала: " + systemError(error);
}

std::string cannotReadKeyFile(std::string_view path, int error)
{
    return "не удалось прочитать файл ключевого слова " + quoted(path) + ": " + systemError(error);
}

std::string keyFileLineTooLong(std::string_view path, std::size_t bound)
{
    return "первая строка файла ключевого слова " + quoted(path) + " длиннее "
        + std::to_string(bound / 1024) + " КиБ (" + std::to_string(bound) + " байт)";
}

std::string emptyKey() { return "ключевое слово пустое"; }

std::string keyOutsideCodePage()
{
    return "в ключевом слове есть символ, которого нет в кодировке Windows-1251 "
           "(или неверная последовательность UTF-8)";
}

std::string keyCodeZero()
{
    return "в ключевом слове есть код 0: с ним символы текста остались бы без изменений";
}

std::string cannotOpenInput(std::string_view path, int error)
{
    return "не удалось открыть входной файл " + quoted(path) + ": " + systemError(error);
}

std::string cannotRead(const std::optional<std::string> &path, int error)
{
    return (path ? "ошибка чтения файла " + quoted(*path) : "ошибка чтения стандартного ввода")
        + ": " + systemError(error);
}

std::string cannotCreateOutput(std::string_view path, int error)
{
    return "не удалось создать выходной файл " + quoted(path) + ": " + systemError(error);
}

std::string cannotWrite(const std::optional<std::string> &path, int error)
{
    return (path ? "ошибка записи в файл " + quoted(*path) : "ошибка записи в стандартный вывод")
        + ": " + systemError(error);
}

std::string keyFileIsInput(const std::string &keyFile)
{
    return "файл ключевого слова " + quoted(keyFile)
        + " — это и вход текста; ключевое слово и текст должны приходить из разных источников";
}

std::string outputIsKeyFile(const std::string &path)
{
    return "выходной файл " + quoted(path) + " — это файл ключевого слова; результат нужно записать в другой файл";
}

std::string outputIsInput(const std::optional<std::string> &path)
{
    return (path ? "выходной файл " + quoted(*path) : std::string("стандартный вывод"))
        + " — это входной файл; результат нужно записать в другой файл";
}

std::string codeZero(std::uint64_t offset)
{
    return "во входных данных код 0 в байте " + std::to_string(offset)
        + " (счёт с нуля); шифр работает только с текстом без кода 0";
}

std::string resultNotText()
{
    return "предупреждение: результат не похож на текст: возможно, ключевое слово неверное "
           "или текст не был зашифрован (результат записан как есть)";
}

std::string keyWordCipherFound()
{
    return "предупреждение: простой шифр бережёт текст только от беглого взгляда: его ключевое слово "
           "находится по самому шифрованному тексту; не берите это ключевое слово для надёжного письма (--strong)";
}

std::string weakKeyWord(std::string_view time)
{
    std::string message = "предупреждение: слабое ключевое слово: его можно подобрать ";
    message += time;
    message += "\nkloverin-cli: надёжнее четыре-пять не связанных между собой слов, например «сова мост зелёный "
               "кефир» (только придумайте свои); передайте ключевое слово получателю не с письмом, а иначе: при "
               "встрече или по телефону";
    return message;
}

std::string inputLooksLikeUtf8()
{
    return "предупреждение: вход похож на текст в UTF-8, а зашифрован как байты Windows-1251 "
           "(при расшифровке русские буквы станут парами знаков); для такого текста укажите --encoding utf-8";
}

std::string malformedUtf8(std::uint64_t offset)
{
    return "входные данные не в кодировке UTF-8: неверная последовательность в байте "
        + std::to_string(offset) + " (счёт с нуля)";
}

std::string noWindows1251Code(std::uint64_t offset)
{
    return "во входных данных символ, которого нет в кодировке Windows-1251, в байте "
        + std::to_string(offset) + " (счёт с нуля)";
}

std::string outputIncomplete()
{
    return "в стандартный вывод уже ушла часть текста: она неполная, доверять ей нельзя";
}

std::string strongHasNoRecovery()
{
    return "это надёжное письмо (или надёжный файл): его ключ подобрать нельзя, "
           "подбор ключа работает только для шифра ключевым словом";
}

std::string notStrong()
{
    return "вход — не надёжное письмо и не надёжный файл: decrypt --strong расшифровывает только их, "
           "подлинность которых проверяется";
}

std::string keyWordCipherNotChecked()
{
    return "это не надёжное письмо: текст расшифрован старым шифром по ключевому слову, его подлинность "
           "не проверена (decrypt --strong принимает только надёжные письма и файлы)";
}

std::string bytesToTerminal()
{
    return "в надёжном письме не текст, а файл (в нём есть код 0): на терминал он не выводится, "
           "укажите -o ФАЙЛ";
}

std::string noCipherText() { return "входные данные пусты: подбирать ключ не по чему"; }

std::string keyLongerThanMaxLength(std::size_t maxKeyLength, std::size_t longestShown)
{
    return "ни один ключ длиной до " + std::to_string(maxKeyLength)
        + " не объясняет этот текст: если ключ длиннее, дайте --max-length больше (этот текст может показать ключ "
          "длиной до "
        + std::to_string(longestShown) + "), или это не зашифрованный русский текст";
}

std::string textRepeatsItself(std::size_t period)
{
    return "текст почти целиком повторяет сам себя с периодом " + russian::byteCount(period)
        + ": в нём слишком мало от языка, чтобы подобрать ключ";
}

std::string noKeyExplainsText(std::size_t maxKeyLength, std::size_t textSize, std::size_t bytesNeeded)
{
    return "ни один ключ длиной до " + std::to_string(maxKeyLength)
        + " не объясняет этот текст: это не шифртекст русского текста, или ключ длиннее, "
          "чем может показать текст из "
        + russian::byteCount(textSize) + ": такому ключу нужно не меньше " + std::to_string(bytesNeeded) + " байт";
}

std::string textTooShort(std::size_t textSize, std::size_t keyLength, std::size_t bytesNeeded,
                         std::size_t bytesPerKeyCode)
{
    return "текст слишком короткий, чтобы подобрать ключ наверняка: в нём " + russian::byteCount(textSize)
        + ", а ключу длиной " + std::to_string(keyLength) + " нужно не меньше " + std::to_string(bytesNeeded) + " байт"
        + " (по " + std::to_string(bytesPerKeyCode) + " байт шифртекста на символ ключа); "
          "подробности: --report";
}

std::string keyNotCertain(std::size_t textSize, std::size_t keyLength, std::size_t bytesNeeded)
{
    return "предупреждение: ключ может оказаться неверным: текст короткий (" + russian::byteCount(textSize)
        + "), а чтобы быть уверенным в ключе длиной " + std::to_string(keyLength) + ", нужно не меньше "
        + std::to_string(bytesNeeded) + " байт; проверьте, читается ли расшифровка";
}

std::string keyWithLineBreak(std::size_t position, unsigned char code)
{
    return "в подобранном ключе на месте " + std::to_string(position) + " перевод строки (код "
        + std::to_string(code)
        + "): такой ключ нельзя записать строкой файла ключевого слова; подробности: --report";
}

const char *interrupted() { return "kloverin-cli: прервано\n"; }

std::string outOfMemory() { return "не хватило памяти"; }

std::string systemError(int error)
{
    switch (error) {
    case ENOENT: return "нет такого файла или каталога";
    case EACCES:
    case EPERM: return "доступ запрещён";
    case EISDIR: return "это каталог";
    case ENOTDIR: return "путь проходит не через каталог";
    case ENOSPC: return "на устройстве нет места";
#ifdef EDQUOT
    case EDQUOT: return "превышена дисковая квота";
#endif
    case EFBIG: return "файл слишком велик";
    case EROFS: return "файловая система только для чтения";
    case EIO: return "ошибка ввода-вывода";
    case EPIPE: return "канал закрыт";
    case EBADF: return "поток закрыт или открыт не для этого действия";
    case ENXIO: return "нет управляющего терминала";
    case ENOTTY: return "это не терминал";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ELOOP: return "слишком много символических ссылок";
    case EBUSY: return "файл занят другой программой";
    case ENOMEM: return "недостаточно памяти";
    case EEXIST: return "файл уже существует";
    case EINVAL: return "недопустимое имя файла";
    default:
        // A Windows error without an errno counterpart (see windows/WindowsError.h).
        if (error < 0)
            return "ошибка Windows " + std::to_string(-error);
        return std::strerror(error);
    }
}

} // namespace cli::messages

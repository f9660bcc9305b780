/*
 * Turns the kind of a failure into a Russian sentence. One set of sentences serves both forms: the
 * words that change with the gender of «письмо» and «файл» come from a table picked once by the
 * form, and the sentences are put together around them.
 */
#include "strong/FailureMessage.h"

#include "strong/Cost.h"

namespace strong {
namespace {

// The words that differ between the two forms, in the cases the sentences take.
struct FormWords {
    const char *strong;   // «надёжное письмо», «надёжный файл»
    const char *it;       // «письмо», «файл»
    const char *toIt;     // «к этому письму», «к этому файлу»
    const char *changed;  // «изменено», «изменён»
    const char *cutOff;   // «оборвано», «оборван»
    const char *such;     // «такое письмо», «такой файл»
    const char *pronoun;  // «оно», «он»
    const char *written;  // «зашифровано», «зашифрован»
    const char *made;     // «составлено», «составлен»
};

// The words are matched to the fields by position alone, and all are plain strings: a change of
// order in the struct must be made in both tables, or the sentences go wrong without an error.
constexpr FormWords kLetterWords{"надёжное письмо", "письмо", "к этому письму", "изменено", "оборвано",
                                 "такое письмо", "оно", "зашифровано", "составлено"};
constexpr FormWords kFileWords{"надёжный файл", "файл", "к этому файлу", "изменён", "оборван",
                               "такой файл", "он", "зашифрован", "составлен"};

} // namespace

std::string failureMessage(const StrongFailure &failure, StrongForm form)
{
    const FormWords &w = form == StrongForm::File ? kFileWords : kLetterWords;
    // Held as std::string because the sentences below begin with these words, and two plain C
    // strings cannot be joined with +.
    const std::string strongOne = w.strong;
    const std::string it = w.it;
    using Kind = StrongFailure::Kind;
    switch (failure.kind()) {
    // This kind and the next speak of a file whatever `form` is.
    case Kind::UnknownVersion:
        return "надёжный файл записан в новой версии формата, которую эта программа не знает: "
               "его прочтёт более новая версия программы";
    case Kind::NoSuchVersion:
        return "надёжный файл изменён: номер версии в его заголовке меньше 2, а такого не пишет ни одна "
               "версия программы";
    case Kind::UnknownMethod:
        return strongOne + " " + w.written + " способом, которого эта программа не знает: "
            + "его прочтёт более новая версия программы";
    // The genitive is needed in this sentence alone, so it is chosen here and has no field in the
    // table.
    case Kind::BadHeader:
        return std::string("заголовок ") + (form == StrongForm::File ? "надёжного файла" : "надёжного письма")
            + " искажён: стоимость ключа или соль записаны не по формату";
    // The bound is printed from the constant, here "m=524288, t=4", so the message follows when
    // the ceiling is changed.
    case Kind::CostAboveCeiling:
        return strongOne + " требует для ключа больше памяти или проходов, чем программа допускает ("
            + costText(kCeilingCost) + "): " + w.such + " Кловерин не пишет, " + w.pronoun + " " + w.changed
            + " или " + w.made + ", чтобы занять компьютер; " + w.pronoun + " не читается";
    case Kind::CostBelowMinimum:
        return strongOne + " требует для ключа меньше памяти или проходов, чем программа допускает ("
            + costText(kMinimumCost) + "): " + w.such + " Кловерин не пишет, " + w.pronoun + " " + w.changed;
    case Kind::OutOfMemory:
        return "недостаточно памяти, чтобы получить ключ из ключевого слова";
    // A wrong key and altered bytes fail the same check and cannot be told apart, so both are
    // named, with the commonest slips in typing.
    case Kind::WrongKeyOrChanged:
        return std::string("ключевое слово не подходит ") + w.toIt + ", или " + it + " " + w.changed
            + "; чаще всего ключевое слово набрано не так: опечатка, «е» вместо «ё» или наоборот, "
              "другая раскладка клавиатуры, включённый Caps Lock";
    // Here the beginning has already opened with the key, so the key word is not blamed, only the
    // content.
    case Kind::Changed:
        return it + " " + w.changed + " или " + w.cutOff
            + ": его часть не сходится с ключом, которым открылось начало, или стоит не на своём месте";
    // Gives «письмо оборвано: его конец потерян» or «файл оборван: его конец потерян»; «его» suits
    // both genders and needs no field.
    case Kind::CutOff:
        return it + " " + w.cutOff + ": его конец потерян";
    }
    // Reached only by a kind the switch does not list. Without a default label, compilers can warn
    // when a new kind has no sentence yet.
    return failure.what();
}

} // namespace strong

#include "strong/FailureMessage.h"

#include "strong/Cost.h"

namespace strong {

std::string failureMessage(const StrongFailure &failure)
{
    using Kind = StrongFailure::Kind;
    switch (failure.kind()) {
    case Kind::UnknownVersion:
        return "надёжный файл записан в новой версии формата, которую эта программа не знает: "
               "его прочтёт более новая версия программы";
    case Kind::UnknownMethod:
        return "надёжное письмо зашифровано способом, которого эта программа не знает: "
               "его прочтёт более новая версия программы";
    case Kind::BadHeader:
        return "заголовок надёжного письма искажён: стоимость ключа или соль записаны не по формату";
    case Kind::CostAboveCeiling:
        return "надёжное письмо требует для ключа больше памяти или проходов, чем программа допускает ("
            + costText(kCeilingCost)
            + "): такое письмо Кловерин не пишет, оно изменено или составлено, чтобы занять компьютер; "
              "оно не читается";
    case Kind::CostBelowMinimum:
        return "надёжное письмо требует для ключа меньше памяти или проходов, чем программа допускает ("
            + costText(kMinimumCost) + "): такое письмо Кловерин не пишет, оно изменено";
    case Kind::OutOfMemory:
        return "недостаточно памяти, чтобы получить ключ из ключевого слова";
    case Kind::WrongKeyOrChanged:
        return "ключевое слово не подходит к этому письму, или письмо изменено; чаще всего ключевое слово "
               "набрано не так: опечатка, «е» вместо «ё» или наоборот, другая раскладка клавиатуры, "
               "включённый Caps Lock";
    case Kind::Changed:
        return "письмо изменено или оборвано: его часть не сходится с ключом, которым открылось начало";
    case Kind::CutOff:
        return "письмо оборвано: его конец потерян";
    }
    return failure.what();
}

} // namespace strong

#include "letter/FailureMessage.h"

#include "letter/LetterFormat.h"

namespace letter {
namespace {

std::string inLine(std::uint64_t line)
{
    return line == 0 ? std::string() : " (строка " + std::to_string(line) + ")";
}

} // namespace

std::string failureMessage(const LetterFailure &failure)
{
    using Kind = LetterFailure::Kind;
    const std::string damaged = "письмо повреждено в пути: ";
    const std::string line = inLine(failure.line());
    switch (failure.kind()) {
    case Kind::NoBeginLine:
        return damaged + "его первая строка «" + std::string(kBeginLine) + "» изменена или потеряна";
    case Kind::NoVersionLine:
        return damaged + "после первой строки нет строки версии «" + std::string(kVersionPrefix) + std::string(kVersion)
            + "»" + line;
    case Kind::UnknownVersion:
        return "письмо записано в новой версии формата, которую эта программа не знает" + line
            + ": его прочтёт более новая версия программы";
    case Kind::BadHeaderLine:
        return damaged + "строка заголовка надёжного письма потеряна или искажена" + line;
    case Kind::BadCharacter:
        return damaged + "посторонний символ в строке " + std::to_string(failure.line()) + ", позиция "
            + std::to_string(failure.column());
    case Kind::BrokenBase64:
        return damaged + "символ потерян или добавлен" + line;
    case Kind::NoChecksumLine:
        return damaged + "нет строки контрольной суммы перед последней строкой" + line;
    case Kind::BadChecksumLine:
        return damaged + "строка контрольной суммы искажена" + line;
    case Kind::ChecksumMismatch:
        return damaged + "текст письма не сходится с контрольной суммой: символ изменён или строка потеряна";
    case Kind::NoEndLine:
        return damaged + "оно оборвано до последней строки «" + std::string(kEndLine) + "»" + line;
    case Kind::LetterTooFar:
        return "письмо начинается дальше первых " + std::to_string(kLetterSearch / 1024)
            + " КиБ текста, а там его не ищут: удалите текст перед строкой «" + std::string(kBeginLine) + "»";
    }
    return damaged + failure.what();
}

} // namespace letter

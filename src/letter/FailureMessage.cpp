/*
 * Turns a LetterFailure into one Russian sentence put together from parts: a common opening, what
 * is wrong for the failure's kind, the place, and the likely cause. inLine(), atPlace() and
 * likelyCause() return an empty string where there is nothing to tell, so failureMessage() can
 * append them without checking. Each part brings its own leading space or colon.
 */
#include "letter/FailureMessage.h"

#include "letter/LetterFormat.h"

namespace letter {
namespace {

std::string inLine(std::uint64_t line)
{
    return line == 0 ? std::string() : " (строка " + std::to_string(line) + ")";
}

std::string atPlace(const LetterFailure &failure)
{
    if (failure.column() == 0)
        return inLine(failure.line());
    return " (строка " + std::to_string(failure.line()) + ", позиция " + std::to_string(failure.column()) + ")";
}

// What most likely happened, as the user would say it; empty where the
// message says it already or nothing is known.
std::string likelyCause(LetterFailure::Cause cause)
{
    using Cause = LetterFailure::Cause;
    switch (cause) {
    case Cause::LineBreaksLost:
        return ": похоже, переносы строк потерялись и строки письма слились";
    case Cause::DashesReplaced:
        return ": похоже, дефисы «-----» заменены тире или слиты, а их должно быть по пять с каждой стороны";
    case Cause::CharacterChanged:
        return ": похоже, символ заменён другим, например русская буква стоит вместо похожей латинской";
    case Cause::StartCutOff:
        return ": похоже, письмо скопировано не с начала, а с этой строки; скопируйте его целиком, от первой строки "
               "до последней";
    // failureMessage() words a cut-off end itself, under NoEndLine.
    case Cause::EndCutOff:
    case Cause::Unknown:
        break;
    }
    return {};
}

} // namespace

std::string failureMessage(const LetterFailure &failure)
{
    using Kind = LetterFailure::Kind;
    const std::string damaged = "письмо повреждено в пути: ";
    const std::string line = inLine(failure.line());
    const std::string cause = likelyCause(failure.cause());
    switch (failure.kind()) {
    case Kind::NoBeginLine:
        // The begin line is called lost when the letter starts further on, changed when the
        // failure names the line where it should be, and either of the two when no line is known.
        if (failure.cause() == LetterFailure::Cause::StartCutOff)
            return damaged + "его первая строка «" + std::string(kBeginLine) + "» потеряна" + atPlace(failure) + cause;
        if (failure.line() != 0)
            return damaged + "его первая строка «" + std::string(kBeginLine) + "» изменена" + atPlace(failure) + cause;
        return damaged + "его первая строка «" + std::string(kBeginLine) + "» изменена или потеряна";
    case Kind::NoVersionLine:
        return damaged + "после первой строки нет строки версии «" + std::string(kVersionPrefix) + std::string(kVersion)
            + "»" + line + cause;
    case Kind::UnknownVersion:
        // A known cause means the version line was damaged on the way. Without one the line is
        // taken at its word, as a newer format, and the message leaves out the opening about
        // damage.
        if (failure.cause() != LetterFailure::Cause::Unknown)
            return damaged + "строка версии искажена" + line + cause;
        return "письмо записано в новой версии формата, которую эта программа не знает" + line
            + ": его прочтёт более новая версия программы";
    case Kind::BadHeaderLine:
        return damaged + "строка заголовка надёжного письма потеряна или искажена" + line;
    case Kind::BadCharacter:
        return damaged + "посторонний символ в строке " + std::to_string(failure.line()) + ", позиция "
            + std::to_string(failure.column()) + cause;
    case Kind::BrokenBase64:
        return damaged + "символ потерян или добавлен" + line;
    case Kind::NoChecksumLine:
        return damaged + "нет строки контрольной суммы перед последней строкой" + line;
    case Kind::BadChecksumLine:
        return damaged + "строка контрольной суммы искажена" + line + cause;
    case Kind::ChecksumMismatch:
        // A checksum shows that something changed but not where, so no place is given.
        return damaged + "текст письма не сходится с контрольной суммой: символ изменён или строка потеряна";
    case Kind::NoEndLine:
        if (failure.cause() == LetterFailure::Cause::EndCutOff)
            return damaged + "оно оборвано до последней строки «" + std::string(kEndLine) + "»" + line;
        return damaged + "вместо последней строки «" + std::string(kEndLine) + "» стоит другая" + line + cause;
    // The column of this failure is the mark's byte offset in the whole text and its line is 0, so
    // neither is printed as a place; the message gives the search limit in KiB instead.
    case Kind::LetterTooFar:
        return "письмо начинается дальше первых " + std::to_string(kLetterSearch / 1024)
            + " КиБ текста, а там его не ищут: удалите текст перед строкой «" + std::string(kBeginLine) + "»";
    }
    // A kind without wording above falls back to the failure's own text.
    return damaged + failure.what();
}

} // namespace letter

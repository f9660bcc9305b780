/*
 * Builds the notice from the cost's own figures and the time expected for them, with each Russian
 * noun put in the form its number asks for.
 */
#include "strong/CostNotice.h"

#include "russian/Plural.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace strong {

std::string costNotice(const Cost &cost, StrongForm form)
{
    using namespace std::string_view_literals;
    // The minimum cost comes to about 192 ms, which rounds to 0; the floor makes it 1 second.
    const auto seconds =
        static_cast<std::uint64_t>(std::max(1.0, std::round(expectedDerivationMilliseconds(cost) / 1000)));
    // Whole MiB only: a remainder below 1024 KiB is dropped. After «около» the seconds stand in
    // the genitive, «1 секунды» but «3 секунд», so the last two forms are the same.
    return std::string(form == StrongForm::File ? "ключ этого файла" : "ключ этого письма") + " дороже обычного: "
        + std::to_string(cost.memoryKiB / 1024) + " МиБ памяти и " + std::to_string(cost.passes) + " "
        + std::string(russian::plural(cost.passes, "проход"sv, "прохода"sv, "проходов"sv))
        + ", его получение займёт около " + std::to_string(seconds) + " "
        + std::string(russian::plural(seconds, "секунды"sv, "секунд"sv, "секунд"sv));
}

} // namespace strong

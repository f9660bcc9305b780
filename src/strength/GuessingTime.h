#pragma once

// How long guessing a key word takes, in Russian words that finish the
// sentence «Подобрать его можно …»: «мгновенно», «примерно за 3 часа»,
// «примерно за 20 лет», «не быстрее чем за тысячу лет». Rounded as a person
// says it: whole units below 20, then fives, then hundreds.

#include <string>

namespace strength {

std::string guessingTime(double seconds);

} // namespace strength

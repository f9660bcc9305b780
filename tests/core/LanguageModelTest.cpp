// The language model the program carries is the committed file, names the
// packages it was built from, and reads as Russian text; a file that is
// not a model is refused.

#include "language/EmbeddedModel.h"
#include "language/LanguageModel.h"
#include "support/CommittedFile.h"
#include "support/RussianTexts.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using cipher::Code;
using language::LanguageModel;

// Both users of this helper assert that the result is not empty before going on, so an unreadable
// file stops the test instead of being compared or parsed as a model of no bytes.
std::vector<unsigned char> committedModel()
{
    const std::string bytes = testsupport::committedFileBytes(KLOVERIN_RUSSIAN_MODEL_FILE);
    return {bytes.begin(), bytes.end()};
}

// The source literals are UTF-8, where a Russian letter takes two bytes, while the model is asked
// about single codes. Only the first converted code is used, and at(0) throws if there is none.
Code code(const char *utf8)
{
    return static_cast<Code>(testsupport::windows1251(utf8).at(0));
}

TEST(LanguageModel, ProgramCarriesTheCommittedModel)
{
    const std::vector<unsigned char> file = committedModel();
    ASSERT_FALSE(file.empty()) << "cannot read " << KLOVERIN_RUSSIAN_MODEL_FILE;
    const auto embedded = language::embeddedRussianModel();
    // The form of std::equal with both ends also compares lengths, so a carried model that is
    // merely a prefix of the file fails.
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), file.begin(), file.end()));
}

TEST(LanguageModel, HeaderNamesEachPackageWithItsVersion)
{
    const LanguageModel &model = LanguageModel::russian();
    const std::string packages(model.field("packages"));
    // The pattern wants a whole list entry: the name at the start or after ", ", then a space and
    // a version starting with a digit, up to the next comma or the end. A name without a version
    // fails.
    for (const char *package :
         {"gimp-help-ru", "manpages-ru", "debian-faq-ru", "maint-guide-ru", "developers-reference-ru"})
        EXPECT_TRUE(std::regex_search(packages, std::regex(std::string("(^|, )") + package + " [0-9][^,]*(,|$)")))
            << package << " in: " << packages;
    EXPECT_FALSE(model.field("training bytes").empty());
    EXPECT_EQ(model.stepsPerBit(), 8);
    EXPECT_GT(model.classCount(), 66) << "both cases of every Russian letter and more";
}

// Tables read from the wrong place would not know any of this.
TEST(LanguageModel, KnowsRussianText)
{
    const LanguageModel &model = LanguageModel::russian();
    // The counter is an int so that it can pass 255 and end the loop. Space meets itself at 32,
    // hence "less or equal".
    for (int c = 1; c <= 255; ++c)
        EXPECT_LE(model.unigramCost(' '), model.unigramCost(static_cast<Code>(c))) << "space is the commonest code";
    EXPECT_LT(model.unigramCost(code("о")), model.unigramCost(code("ъ")));
    EXPECT_LT(model.unigramCost(code("о")), model.unigramCost(code("О")));
    EXPECT_LT(model.bigramCost(code("с"), code("т")), model.bigramCost(code("ъ"), code("ы")));
    EXPECT_LT(model.bigramCost('\r', '\n'), model.stepsPerBit()) << "CR is followed by LF";
    EXPECT_LT(model.trigramCost(code("П"), code("Р"), code("И")), model.trigramCost(code("П"), code("р"), code("И")))
        << "capitals go with capitals";
}

TEST(LanguageModel, RefusesWhatIsNotAModel)
{
    const std::vector<unsigned char> good = committedModel();
    ASSERT_FALSE(good.empty());
    EXPECT_NO_THROW(LanguageModel{good});

    // The length stays that of the good file, so a check of size alone would not refuse this one.
    std::vector<unsigned char> wrongFormat = good;
    wrongFormat[0] = 'X';
    EXPECT_THROW(LanguageModel{wrongFormat}, std::runtime_error);

    const std::vector<unsigned char> truncated(good.begin(), good.end() - 1);
    EXPECT_THROW(LanguageModel{truncated}, std::runtime_error);

    const std::string headerOnly = "Kloverin language model 1\nscale: 8\nclasses: 91\n";
    EXPECT_THROW(LanguageModel(std::vector<unsigned char>(headerOnly.begin(), headerOnly.end())), std::runtime_error);
}

} // namespace

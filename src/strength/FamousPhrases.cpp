/*
 * Keeps one list of phrases, built on the first call and handed to every caller by reference.
 */
#include "strength/FamousPhrases.h"

namespace strength {

const std::vector<std::u32string> &famousPhrases()
{
    // A new entry must be written folded, as «елочка» is here for «ёлочка», with single blanks
    // between words; with a capital or a ё it could never equal folded text.
    static const std::vector<std::u32string> phrases = {
        U"я люблю тебя", U"я тебя люблю", U"люблю тебя", U"мама мыла раму", U"мама папа я",
        U"с днем рождения", U"с новым годом", U"все будет хорошо", U"доброе утро", U"спокойной ночи",
        U"привет как дела", U"слава богу", U"христос воскресе", U"мир труд май", U"жизнь прекрасна",
        U"пусть всегда будет солнце", U"в лесу родилась елочка", U"я помню чудное мгновенье",
        U"мой дядя самых честных правил", U"быть или не быть", U"тише едешь дальше будешь",
        U"без труда не выловишь и рыбку из пруда", U"сим сим откройся", U"я не робот",
        U"i love you", U"let me in", U"open sesame", U"to be or not to be", U"hello world",
        U"happy birthday",
    };
    return phrases;
}

} // namespace strength

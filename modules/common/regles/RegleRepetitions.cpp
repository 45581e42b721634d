#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

namespace {

// The words whose doubling is said on purpose: a reflexive pronoun after its
// subject ("nous nous levons", "vous vous trompez"), "that that" and "had had"
// where the grammar calls for both, "her her" (the object and the possessive),
// emphasis ("très très", "very very") and the sounds and nursery words written
// twice ("bla bla", "ha ha", "bye bye"). Lower case; compared whatever the
// case of the text.
constexpr std::u16string_view kDoublementsFrancais[] = {
    u"ah",   u"bla",  u"bye",  u"cha",   u"chut", u"coin", u"cui",  u"dring", u"euh",  u"glou",
    u"ha",   u"hi",   u"ho",   u"hop",   u"hé",   u"miam", u"nous", u"oh",    u"pan",  u"pom",
    u"tam",  u"tic",  u"toc",  u"tsoin", u"vite", u"vous", u"zou",  u"ô",     u"très",
};
constexpr std::u16string_view kDoublementsAnglais[] = {
    u"ah",    u"blah",  u"boo",   u"bye",   u"cha",  u"chop", u"choo",  u"do",   u"ha",   u"had",  u"her",
    u"hip",   u"ho",    u"is",    u"knock", u"la",   u"night", u"no",   u"now",  u"oh",   u"pom",  u"so",
    u"that",  u"there", u"tut",   u"uh",    u"very", u"wah",  u"well",  u"yada", u"yum",  u"bang",
};

// Lower case letter by letter, every apostrophe taken as the straight one, so
// that "Le le" and "l'eau l’eau" are the same word twice.
char16_t Replie(char16_t c)
{
    return UniCaractere::EstApostrophe(c) ? u'\'' : UniCaractere::Minuscule(c);
}

bool MemeMot(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Replie(x) == Replie(y); });
}

bool EstDoublementLegitime(eLangue langue, std::u16string_view mot)
{
    // The table words are short: a longer word is none of them.
    std::array<char16_t, 8> tampon{};
    if (mot.size() > tampon.size())
        return false;
    for (std::size_t i = 0; i < mot.size(); ++i)
        tampon[i] = Replie(mot[i]);
    std::u16string_view const cle(tampon.data(), mot.size());
    auto const cherche = [&cle](auto const &table) {
        return std::find(std::begin(table), std::end(table), cle) != std::end(table);
    };
    return langue == eLangue::Francais ? cherche(kDoublementsFrancais) : cherche(kDoublementsAnglais);
}

// "Bora Bora", "Duran Duran": a name written twice starts its second half
// with a capital, where a slip of the keyboard ("Le le") does not; a word in
// capitals only ("THE THE") is a slip all the same.
bool EstNomDouble(std::u16string_view second)
{
    if (!UniCaractere::EstMajuscule(second.front()))
        return false;
    return std::any_of(second.begin(), second.end(), [](char16_t c) { return UniCaractere::EstMinuscule(c); });
}

// Nothing but blanks (and the empty tokens of contractions) between the two
// words.
bool SeSuivent(PhraseImpl const &phrase, analyseur::MotSegment const &premier, analyseur::MotSegment const &second)
{
    if (second.jetonDebut < premier.jetonFin || premier.jetonFin < 1)
        return false;
    // The blanks after a word lie on the last of the empty tokens that follow
    // it, or on the word's last token when none does.
    int32_t blancs = 0;
    for (int32_t j = premier.jetonFin - 1; j < second.jetonDebut; ++j) {
        if (j >= premier.jetonFin && phrase.LgJetonDansTexteOrigAnalyse(j) != 0)
            return false;
        blancs += phrase.DonneNbBlancsOrig(j);
    }
    return blancs > 0;
}

} // namespace

void DetecteRepetitions(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    std::vector<analyseur::MotSegment> const &mots = contexte.mots;
    if (mots.size() < 2 || (contexte.langue != eLangue::Francais && contexte.langue != eLangue::Anglais))
        return;
    std::u16string_view const explication = contexte.langue == eLangue::Francais
                                                ? std::u16string_view(u"Mot répété.")
                                                : std::u16string_view(u"Repeated word.");
    for (std::size_t i = 1; i < mots.size(); ++i) {
        analyseur::MotSegment const &premier = mots[i - 1];
        analyseur::MotSegment const &second = mots[i];
        // An unknown word already carries its spelling error.
        if (i < contexte.inconnus.size() && (contexte.inconnus[i] || contexte.inconnus[i - 1]))
            continue;
        if (second.texte.empty() || !MemeMot(premier.texte, second.texte) || EstNomDouble(second.texte))
            continue;
        // "etc. etc.", "l' l'": a word that owns a full stop or is elided is
        // not doubled by a slip.
        if (premier.pointFinal || premier.apostropheFinale)
            continue;
        if (!SeSuivent(contexte.phrase, premier, second) || EstDoublementLegitime(contexte.langue, second.texte))
            continue;
        // The second goes with the blanks before it, so that the text keeps
        // one blank between the first and what follows.
        Detection d;
        d.genre = eGenreRegle::Repetition;
        d.code = kCodeMotRepete;
        d.jetonDebut = second.jetonDebut;
        d.jetonFin = second.jetonFin;
        d.avecCorrection = true;
        d.espacement.corrigeEspacesPrec = true;
        d.espacement.nbBlancsPrec = 0;
        d.espacement.typeEspacePrec = 0;
        d.explication = explication;
        detections.push_back(std::move(d));
        // "le le le": the third is reported against the second, which goes.
    }
}

} // namespace regles

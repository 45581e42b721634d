#include <algorithm>
#include <string_view>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

namespace {

// "en en parlant": the preposition of the gerund before the pronoun is
// French's own doubling, when a present participle follows.
bool EstGerondifEnEn(ReglesLangue const &regles, std::u16string_view second, analyseur::MotSegment const *suivant)
{
    if (!regles.gerondifEnEn || second.size() != 2 || UniCaractere::Minuscule(second[0]) != u'e' ||
        UniCaractere::Minuscule(second[1]) != u'n' || suivant == nullptr)
        return false;
    std::u16string_view const s = suivant->texte;
    return s.size() > 3 && UniCaractere::Minuscule(s[s.size() - 3]) == u'a' &&
           UniCaractere::Minuscule(s[s.size() - 2]) == u'n' && UniCaractere::Minuscule(s[s.size() - 1]) == u't';
}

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

// "Bora Bora", "Duran Duran": a name written twice starts its second half
// with a capital, where a slip of the keyboard ("Le le") does not; a word in
// capitals only ("THE THE") is a slip all the same, but not after the same
// word in small letters: "If IF EXISTS is given" quotes a keyword.
bool EstNomDouble(std::u16string_view premier, std::u16string_view second)
{
    if (!UniCaractere::EstMajuscule(second.front()))
        return false;
    bool const secondMinuscules =
        std::any_of(second.begin(), second.end(), [](char16_t c) { return UniCaractere::EstMinuscule(c); });
    bool const premierMinuscules =
        std::any_of(premier.begin(), premier.end(), [](char16_t c) { return UniCaractere::EstMinuscule(c); });
    return secondMinuscules || (second.size() > 1 && premierMinuscules);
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

// "What it is is": the doubling is said on purpose only when one of the
// words its table gives comes before the pair in the sentence.
bool EstDoublementApres(ReglesLangue const &regles, std::vector<analyseur::MotSegment> const &mots, std::size_t second)
{
    for (ReglesLangue::DoublementApres const &d : regles.doublementsApres) {
        if (!MemeMot(d.mot, mots[second].texte))
            continue;
        for (std::size_t j = 0; j + 1 < second; ++j)
            for (std::u16string_view const ouvrant : d.apres)
                if (MemeMot(ouvrant, mots[j].texte))
                    return true;
    }
    return false;
}

} // namespace

void DetecteRepetitions(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    std::vector<analyseur::MotSegment> const &mots = contexte.mots;
    ReglesLangue const *regles = DonneReglesLangue(contexte.langue);
    if (mots.size() < 2 || regles == nullptr)
        return;
    std::u16string_view const explication = regles->explicationRepetition;
    IndiceCode code(contexte.phrase.DonneTexteOrigAnalyse().Prete());
    for (std::size_t i = 1; i < mots.size(); ++i) {
        analyseur::MotSegment const &premier = mots[i - 1];
        analyseur::MotSegment const &second = mots[i];
        // An unknown word already carries its spelling error.
        if (i < contexte.inconnus.size() && (contexte.inconnus[i] || contexte.inconnus[i - 1]))
            continue;
        if (second.texte.empty() || !MemeMot(premier.texte, second.texte) || EstNomDouble(premier.texte, second.texte))
            continue;
        // "etc. etc.", "l' l'": a word that owns a full stop or is elided is
        // not doubled by a slip.
        if (premier.pointFinal || premier.apostropheFinale)
            continue;
        if (!SeSuivent(contexte.phrase, premier, second) || EstDansTable(regles->doublements, second.texte) ||
            EstDoublementApres(*regles, mots, i) ||
            EstGerondifEnEn(*regles, second.texte, i + 1 < mots.size() ? &mots[i + 1] : nullptr))
            continue;
        // "-rw-r--r-- 1 root root", "$ man man": a command or its output.
        if (code.Present())
            return;
        // The second goes with the blanks before it, so that the text keeps
        // one blank between the first and what follows.
        Detection d = DetectionSurMot(eGenreRegle::Repetition, kCodeMotRepete, second, {}, explication);
        d.espacement.corrigeEspacesPrec = true;
        d.espacement.nbBlancsPrec = 0;
        d.espacement.typeEspacePrec = 0;
        detections.push_back(std::move(d));
        // "le le le": the third is reported against the second, which goes.
    }
}

} // namespace regles

#include "modules/common/regles/OutilsGrammaire.h"

#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace regles {

std::u16string Minuscules(std::u16string_view mot)
{
    std::u16string r(mot);
    for (char16_t &ch : r)
        ch = UniCaractere::Minuscule(ch);
    return r;
}

std::u16string CommeEcrit(std::u16string_view ecrit, std::u16string juste)
{
    if (!juste.empty() && !ecrit.empty() && UniCaractere::EstMajuscule(ecrit.front()))
        juste.front() = UniCaractere::Majuscule(juste.front());
    return juste;
}

bool SeSuivent(PhraseImpl const &phrase, analyseur::MotSegment const &premier, analyseur::MotSegment const &second)
{
    if (second.jetonDebut < premier.jetonFin || premier.jetonFin < 1)
        return false;
    for (int32_t j = premier.jetonFin; j < second.jetonDebut; ++j)
        if (phrase.LgJetonDansTexteOrigAnalyse(j) != 0)
            return false;
    return true;
}

void LisLectures(ContexteRegles const &contexte, std::size_t i, std::vector<lexique::Lexique::Lecture> &lectures)
{
    lectures.clear();
    std::u16string const &texte = contexte.mots[i].texte;
    if (contexte.lectures != nullptr)
        lectures = contexte.lectures->De(texte);
    else
        contexte.lexique->Lectures(nbk::ChaineN(std::u16string_view(texte)), lectures, nbk::ChaineN::kMalgrayCasse);
    if (!texte.empty() && !UniCaractere::EstMajuscule(texte.front()))
        std::erase_if(lectures, [](lexique::Lexique::Lecture const &l) {
            return !l.forme.empty() && UniCaractere::EstMajuscule(l.forme.front());
        });
}

eNombre NombreDesLectures(std::vector<lexique::Lexique::Lecture> const &lectures)
{
    eNombre r = eNombre::Inconnu;
    for (lexique::Lexique::Lecture const &l : lectures) {
        bool const sg = (l.traits & lexique::traits::kSingulier) != 0;
        bool const pl = (l.traits & lexique::traits::kPluriel) != 0;
        if (sg == pl || (l.traits & lexique::traits::kInvariable) != 0)
            return eNombre::Inconnu;
        eNombre const n = sg ? eNombre::Singulier : eNombre::Pluriel;
        if (r != eNombre::Inconnu && r != n)
            return eNombre::Inconnu;
        r = n;
    }
    return r;
}

} // namespace regles

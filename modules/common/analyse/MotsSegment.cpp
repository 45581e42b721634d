#include "modules/common/analyse/MotsSegment.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "modules/common/analyse/VerificateurMots.h"
#include "modules/common/formes/DetecteurDeFormesStandard.h"

namespace analyseur {

namespace {

enum class eGenreJeton { Lettres, Chiffres, Jonction, Autre };

eGenreJeton Genre(std::u16string_view jeton)
{
    char16_t const c = jeton.front();
    if (UniCaractere::EstLettre(c))
        return UniCaractere::EstCaractereLatin(c, true) ? eGenreJeton::Lettres : eGenreJeton::Autre;
    if (UniCaractere::EstChiffre(c))
        return eGenreJeton::Chiffres;
    if (jeton.size() == 1 && (EstApostrophe(c) || EstTrait(c) || c == u'.'))
        return eGenreJeton::Jonction;
    return eGenreJeton::Autre;
}

struct JetonMot {
    int32_t no;
    std::size_t pos;
    std::size_t lg;
    eGenreJeton genre;
};

// One run of touching tokens becomes a word: the joiners at its ends go, a
// final full stop or apostrophe is remembered; a run without a letter is none.
void Ferme(std::vector<JetonMot> &run, std::u16string_view texte, std::vector<MotSegment> &mots)
{
    std::size_t debut = 0, fin = run.size();
    while (debut < fin && run[debut].genre == eGenreJeton::Jonction)
        ++debut;
    while (fin > debut && run[fin - 1].genre == eGenreJeton::Jonction)
        --fin;
    bool const lettre = std::any_of(run.begin() + static_cast<std::ptrdiff_t>(debut),
                                    run.begin() + static_cast<std::ptrdiff_t>(fin),
                                    [](JetonMot const &j) { return j.genre == eGenreJeton::Lettres; });
    if (lettre) {
        // Made in place: a word's text is copied once.
        MotSegment &mot = mots.emplace_back();
        mot.jetonDebut = run[debut].no;
        mot.jetonFin = run[fin - 1].no + 1;
        mot.debut = run[debut].pos;
        mot.texte.assign(texte.substr(mot.debut, run[fin - 1].pos + run[fin - 1].lg - mot.debut));
        if (fin < run.size()) {
            char16_t const suivant = texte[run[fin].pos];
            mot.pointFinal = suivant == u'.';
            mot.apostropheFinale = EstApostrophe(suivant);
        }
    }
    run.clear();
}

} // namespace

std::vector<MotSegment> DonneMotsSegment(Segment const &segment)
{
    std::vector<MotSegment> mots;
    PhraseImpl const *phrase = segment.DonnePhrase();
    if (phrase == nullptr)
        return mots;
    std::u16string_view const texte = phrase->DonneTexteOrigAnalyse().Prete();
    int32_t const premier = std::max<int32_t>(segment.JetonDebut(), 0);
    int32_t const dernier = std::min(segment.JetonFin(), phrase->NbJetons());

    // The tokens the word cut reads: positions past what a token record holds
    // are no longer exact, and the cut stops there.
    // The daughters' tokens are theirs: each segment is analysed on its own.
    std::vector<bool> aUneFille(static_cast<std::size_t>(std::max(dernier - premier, 0)), false);
    if (Segment::Filles const *filles = segment.DonneFilles())
        for (Segment const *fille : *filles)
            for (int32_t j = std::max(fille->JetonDebut(), premier); j < std::min(fille->JetonFin(), dernier); ++j)
                aUneFille[static_cast<std::size_t>(j - premier)] = true;

    std::vector<JetonMot> jetons;
    jetons.reserve(aUneFille.size());
    std::size_t finPrecedent = 0;
    // Each word holds a token of letters: no more words than those.
    std::size_t nbLettres = 0;
    for (int32_t j = premier; j < dernier; ++j) {
        std::size_t const pos = phrase->PosDansTexteOrigAnalyse(j);
        std::size_t const lg = phrase->LgJetonDansTexteOrigAnalyse(j);
        if (lg == 0)
            continue; // the empty tokens kept for contractions
        if (pos < finPrecedent || pos + lg > texte.size() ||
            (phrase->PositionsSaturees() && pos + lg >= static_cast<std::size_t>(PhraseImpl::kPositionMax)))
            break;
        finPrecedent = pos + lg;
        eGenreJeton genre = Genre(texte.substr(pos, lg));
        if (aUneFille[static_cast<std::size_t>(j - premier)] || phrase->IgnoreAnalyse(j))
            genre = eGenreJeton::Autre;
        jetons.push_back({j, pos, lg, genre});
        nbLettres += genre == eGenreJeton::Lettres ? 1 : 0;
    }
    if (jetons.empty())
        return mots;
    mots.reserve(nbLettres);

    // The special forms of the segment's text.
    std::size_t const base = jetons.front().pos;
    std::size_t const etendue = jetons.back().pos + jetons.back().lg - base;
    std::vector<std::pair<std::size_t, std::size_t>> formes;
    // Most segments are plain words: no detector for them.
    if (std::u16string_view const portee = texte.substr(base, etendue);
        !DetecteurFormesSpecialesStandard::AucuneFormePossible(portee)) {
        DetecteurFormesSpecialesStandard detecteur{nbk::ChaineN(portee)};
        for (auto const &f : detecteur.Detecte())
            formes.emplace_back(base + f.debut, base + f.debut + f.longueur);
    }

    std::vector<JetonMot> run;
    run.reserve(jetons.size());
    std::size_t const avant = mots.size();
    for (JetonMot const &j : jetons) {
        bool const touche = !run.empty() && run.back().pos + run.back().lg == j.pos;
        if (!run.empty() && (!touche || j.genre == eGenreJeton::Autre))
            Ferme(run, texte, mots);
        if (j.genre != eGenreJeton::Autre)
            run.push_back(j);
    }
    if (!run.empty())
        Ferme(run, texte, mots);

    // A word that meets a special form is the form's: it is no word to check.
    auto const dansForme = [&formes](MotSegment const &m) {
        std::size_t const fin = m.debut + m.texte.size();
        return std::any_of(formes.begin(), formes.end(),
                           [&](auto const &f) { return m.debut < f.second && f.first < fin; });
    };
    mots.erase(std::remove_if(mots.begin() + static_cast<std::ptrdiff_t>(avant), mots.end(), dansForme), mots.end());
    return mots;
}

} // namespace analyseur

#include "modules/common/analyse/MotsSegment.h"

#include <algorithm>
#include <span>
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
    if (UniCaractere::EstLettre(c)) {
        // The letters of the first 256 units, where running text mostly
        // lies, are all Latin (the first ranges EstCaractereLatin accepts):
        // no call for them.
        if (c <= u'\u007F' ? c >= u'\u0020' : (c >= u'\u00A0' && c <= u'\u00FF'))
            return eGenreJeton::Lettres;
        return UniCaractere::EstCaractereLatin(c, true) ? eGenreJeton::Lettres : eGenreJeton::Autre;
    }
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
// The run is read as it comes, token by token, and only what its word needs is
// kept: its first and last tokens other than joiners, whether it holds a letter,
// and the first joiner after its last other token.
class Course {
public:
    bool Ouverte() const { return ouverte; }
    // Whether the token touches the run's last one.
    bool Touche(JetonMot const &j) const { return ouverte && fin == j.pos; }

    void Ajoute(JetonMot const &j)
    {
        ouverte = true;
        fin = j.pos + j.lg;
        if (j.genre == eGenreJeton::Jonction) {
            if (aMot && !jonctionApres) {
                jonctionApres = true;
                posJonction = j.pos;
            }
            return;
        }
        if (!aMot) {
            aMot = true;
            premier = j.no;
            debut = j.pos;
        }
        dernier = j.no;
        finMot = fin;
        jonctionApres = false;
        lettre = lettre || j.genre == eGenreJeton::Lettres;
    }

    void Ferme(std::u16string_view texte, std::vector<MotSegment> &mots)
    {
        if (lettre) {
            char16_t const suivant = jonctionApres ? texte[posJonction] : u'\0';
            // The word is made in its place in the list, its text copied there
            // once: no temporary record moved in for every word. Its text is
            // new and empty, so appending is assigning, without the general
            // replacement's checks.
            MotSegment &mot = mots.emplace_back();
            mot.jetonDebut = premier;
            mot.jetonFin = dernier + 1;
            mot.debut = debut;
            mot.texte.append(texte.data() + debut, finMot - debut);
            mot.pointFinal = jonctionApres && suivant == u'.';
            mot.apostropheFinale = jonctionApres && EstApostrophe(suivant);
        }
        *this = Course();
    }

private:
    bool ouverte = false;
    std::size_t fin = 0; // the end of the run's last token
    bool aMot = false;   // a token other than a joiner was read
    bool lettre = false;
    int32_t premier = 0, dernier = 0;
    std::size_t debut = 0, finMot = 0;
    bool jonctionApres = false;
    std::size_t posJonction = 0;
};

} // namespace

PlaceJeton LisPlaceJeton(PhraseImpl const &phrase, std::span<JetonPhrase const> jetons, int32_t j)
{
    if (j >= 0 && static_cast<std::size_t>(j) < jetons.size()) {
        JetonPhrase const &enregistrement = jetons[static_cast<std::size_t>(j)];
        return {enregistrement.posDansTexteOrig, enregistrement.lgDansTexteOrig};
    }
    return {phrase.PosDansTexteOrigAnalyse(j), phrase.LgJetonDansTexteOrigAnalyse(j)};
}

std::vector<MotSegment> DonneMotsSegment(Segment const &segment)
{
    std::vector<MotSegment> mots;
    DonneMotsSegment(segment, mots);
    return mots;
}

void DonneMotsSegment(Segment const &segment, std::vector<MotSegment> &mots)
{
    mots.clear();
    PhraseImpl const *phrase = segment.DonnePhrase();
    if (phrase == nullptr)
        return;
    std::u16string_view const texte = phrase->DonneTexteOrigAnalyse().Prete();
    int32_t const premier = std::max<int32_t>(segment.JetonDebut(), 0);
    int32_t const dernier = std::min(segment.JetonFin(), phrase->NbJetons());

    // The tokens the word cut reads: positions past what a token record holds
    // are no longer exact, and the cut stops there.
    // The daughters' tokens are theirs: each segment is analysed on its own.
    std::vector<bool> aUneFille;
    if (Segment::Filles const *filles = segment.DonneFilles(); filles != nullptr && !filles->EstVide()) {
        aUneFille.assign(static_cast<std::size_t>(std::max(dernier - premier, 0)), false);
        for (Segment const *fille : *filles)
            for (int32_t j = std::max(fille->JetonDebut(), premier); j < std::min(fille->JetonFin(), dernier); ++j)
                aUneFille[static_cast<std::size_t>(j - premier)] = true;
    }

    // Each word holds a token: no more words than tokens.
    mots.reserve(static_cast<std::size_t>(std::max(dernier - premier, 0)));
    Course course;
    // The stretch of text the tokens read cover.
    std::size_t base = std::u16string_view::npos, finLus = 0;
    std::size_t finPrecedent = 0;
    bool const saturees = phrase->PositionsSaturees();
    // The records read in place: this walk reads every token of every segment.
    std::span<JetonPhrase const> const jetons = phrase->PreteJetons();
    // The sentence's text was written by the thread that took the document,
    // and its token records by the worker that cut it, mostly on other
    // cores; the walk below reads both one after the other: their lines,
    // asked for together here, come in one wait instead of one each.
    constexpr std::size_t kLigne = 64, kLignesMax = 32;
    auto const annonce = [](void const *debut, std::size_t n) {
        char const *const octets = static_cast<char const *>(debut);
        for (std::size_t o = 0, k = 0; o < n && k < kLignesMax; o += kLigne, ++k)
            __builtin_prefetch(octets + o);
        __builtin_prefetch(octets + n - 1);
    };
    if (premier < dernier) {
        annonce(jetons.data() + premier, static_cast<std::size_t>(dernier - premier) * sizeof(JetonPhrase));
        JetonPhrase const &dernierJeton = jetons[static_cast<std::size_t>(dernier - 1)];
        std::size_t const debutLu = std::min<std::size_t>(jetons[static_cast<std::size_t>(premier)].posDansTexteOrig,
                                                          texte.size());
        std::size_t const finLu = std::min<std::size_t>(
            std::size_t{dernierJeton.posDansTexteOrig} + dernierJeton.lgDansTexteOrig, texte.size());
        if (finLu > debutLu)
            annonce(texte.data() + debutLu, (finLu - debutLu) * sizeof(char16_t));
    }
    for (int32_t j = premier; j < dernier; ++j) {
        JetonPhrase const &enregistrement = jetons[static_cast<std::size_t>(j)];
        std::size_t const pos = enregistrement.posDansTexteOrig;
        std::size_t const lg = enregistrement.lgDansTexteOrig;
        if (lg == 0)
            continue; // the empty tokens kept for contractions
        if (pos < finPrecedent || pos + lg > texte.size() ||
            (saturees && pos + lg >= static_cast<std::size_t>(PhraseImpl::kPositionMax)))
            break;
        finPrecedent = pos + lg;
        eGenreJeton genre = Genre(texte.substr(pos, lg));
        if ((!aUneFille.empty() && aUneFille[static_cast<std::size_t>(j - premier)]) || PhraseImpl::IgnoreAnalyseDe(enregistrement))
            genre = eGenreJeton::Autre;
        if (base == std::u16string_view::npos)
            base = pos;
        finLus = pos + lg;
        JetonMot const jeton{j, pos, lg, genre};
        if (course.Ouverte() && (!course.Touche(jeton) || genre == eGenreJeton::Autre))
            course.Ferme(texte, mots);
        if (genre != eGenreJeton::Autre)
            course.Ajoute(jeton);
    }
    if (course.Ouverte())
        course.Ferme(texte, mots);
    if (base == std::u16string_view::npos)
        return;

    // The special forms of the segment's text.
    std::vector<std::pair<std::size_t, std::size_t>> formes;
    // Most segments are plain words: no detector for them.
    if (std::u16string_view const portee = texte.substr(base, finLus - base);
        !DetecteurFormesSpecialesStandard::AucuneFormePossible(portee)) {
        DetecteurFormesSpecialesStandard detecteur{nbk::ChaineN(portee)};
        for (auto const &f : detecteur.Detecte()) {
            std::size_t const debut = base + f.debut;
            std::size_t const fin = debut + f.longueur;
            // "2 heure" is read as the time "2 h" that stops inside the word:
            // a time is no time when a word runs on past its end. The figure
            // and the noun stay words, and the grammar checks their agreement.
            if (f.categ == kCategFSHeure && std::any_of(mots.begin(), mots.end(), [&](MotSegment const &m) {
                    return m.debut < fin && fin < m.debut + m.texte.size();
                }))
                continue;
            formes.emplace_back(debut, fin);
        }
    }
    if (formes.empty())
        return;

    // A word that meets a special form is the form's: it is no word to check.
    auto const dansForme = [&formes](MotSegment const &m) {
        std::size_t const fin = m.debut + m.texte.size();
        return std::any_of(formes.begin(), formes.end(),
                           [&](auto const &f) { return m.debut < f.second && f.first < fin; });
    };
    mots.erase(std::remove_if(mots.begin(), mots.end(), dansForme), mots.end());
}

} // namespace analyseur

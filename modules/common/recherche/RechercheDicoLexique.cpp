#include "modules/common/recherche/RechercheDicoLexique.h"

#include <algorithm>
#include <string>
#include <utility>

#include "libcorekit/lexicon/ProbabiliteTransformation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/prisms/FormeSpecialeDetectee.h"
#include "libparlance/prisms/RechercheJokers.h"
#include "libcorekit/settings/DLocale.h"
#include "modules/common/formes/DetecteurFormesSpecialesStandard.h"
#include "libparlance/text/AnalyseLexicale.h"

namespace recherche {

namespace {

uint64_t Valeur(rdico::InterfaceRechercheDico::TableOptions const &options, UniChaine const &cle)
{
    return options.ValeurPour(cle);
}

unsigned char CompteSyllabes(std::u16string_view mot)
{
    unsigned n = 0;
    bool dansVoyelle = false;
    for (char16_t c : mot) {
        bool const voyelle = UniCaractere::EstVoyelle(c);
        if (voyelle && !dansVoyelle)
            ++n;
        dansVoyelle = voyelle;
    }
    return static_cast<unsigned char>(std::min(n, 255u));
}

// Scored edits of one searched word: each character kept (free), replaced by
// the same letter with another accent (a light error) or by another letter,
// dropped, doubled by an inserted letter, or swapped with the next one.
class EditionsMot : public nbk::ProbabiliteTransformation {
public:
    static constexpr double kAccent = -0.3, kTransposition = -0.8, kAutre = -1.0;

    EditionsMot(std::u16string_view mot, std::u16string_view alphabet)
    {
        listes.resize(mot.size() + 1);
        for (std::size_t i = 0; i <= mot.size(); ++i) {
            std::vector<TR> trs;
            if (i < mot.size()) {
                char16_t const c = mot[i];
                trs.emplace_back(1, nbk::ChaineN(c), 0.0);
                for (char16_t a : alphabet)
                    if (a != UniCaractere::Minuscule(c))
                        trs.emplace_back(1, nbk::ChaineN(a),
                                         UniCaractere::DonneMinSansAccent(a) == UniCaractere::DonneMinSansAccent(c)
                                             ? kAccent
                                             : kAutre);
                trs.emplace_back(1, nbk::ChaineN(), kAutre);
                if (i + 1 < mot.size() && mot[i + 1] != c) {
                    char16_t const inverse[2] = {mot[i + 1], c};
                    trs.emplace_back(2, nbk::ChaineN(inverse, 2), kTransposition);
                }
            }
            for (char16_t a : alphabet)
                trs.emplace_back(0, nbk::ChaineN(a), kAutre);
            std::stable_sort(trs.begin(), trs.end());
            for (TR const &tr : trs)
                listes[i].Ajoute(tr);
        }
    }

    void DonneTransformations(char16_t const *, uint64_t position, uint64_t, ListeTR const *&liste) const override
    {
        if (position < listes.size() && !listes[position].EstVide())
            liste = &listes[position];
    }

private:
    std::vector<ListeTR> listes;
};

constexpr std::u16string_view kAlphabetFR = u"abcdefghijklmnopqrstuvwxyzàâäçéèêëîïôöùûüÿœ-'";
constexpr std::u16string_view kAlphabetEN = u"abcdefghijklmnopqrstuvwxyz-'";

// The standard detector's forms, kept as the engine reads them.
class DetectionStandard : public rdico::DetectionFormesSpeciales {
public:
    DetectionStandard(nbk::ChaineN const &texte, nbk::ListeT<uint64_t> const &bornes)
    {
        DetecteurFormesSpeciales::ListeFrontieres frontieres;
        for (std::size_t i = 0; i < bornes.Taille(); ++i)
            frontieres.Ajoute(static_cast<std::size_t>(bornes[i]));
        DetecteurFormesSpecialesStandard detecteur(texte, std::move(frontieres));
        for (auto const &f : detecteur.Detecte())
            formes.push_back(std::make_unique<rdico::FormeSpecialeDetectee>(f));
        for (auto const &f : formes)
            vue.push_back(f.get());
    }
    std::vector<rdico::FormeSpecialeDetectee const *> const &DonneFormesDetectees() const override { return vue; }

private:
    std::vector<std::unique_ptr<rdico::FormeSpecialeDetectee>> formes;
    std::vector<rdico::FormeSpecialeDetectee const *> vue;
};

} // namespace

// ---- FormeDicoLexique ----

FormeDicoLexique::FormeDicoLexique(lexique::Lexique::Lecture const &lecture_, nbk::ChaineN identDico_,
                                   eLangue langue_, unsigned char rang_, double score_,
                                   lexique::Lexique const *lexique_)
    : lecture(lecture_), chaine(std::u16string_view(lecture_.forme)), lemme(std::u16string_view(lecture_.lemme)),
      identDico(std::move(identDico_)), langue(langue_), rang(rang_), score(score_), lexique(lexique_)
{
    for (unsigned k = 0; k < 32; ++k)
        if (lecture.traits & (1u << k)) {
            unsigned char const entree[4] = {static_cast<unsigned char>(k + 1), 0, 0, 0};
            flexions.insert(flexions.end(), entree, entree + 4);
        }
    flexions.insert(flexions.end(), {0xFF, 0, 0, 0});
}

unsigned char FormeDicoLexique::DonneNbSyllabes(nbk::ChaineN const &mot, bool) const
{
    return CompteSyllabes(mot.Prete());
}

unsigned char FormeDicoLexique::DonneNbSyllabesRacine() const
{
    return CompteSyllabes(lemme.Prete());
}

// ---- RechercheDicoLexique ----

struct RechercheDicoLexique::Reglage {
    nbk::AutomateAcycliqueMin::OptionRecherche automate;
    uint64_t maximum = 0;
    bool sansNomsPropres = false, canonique = false, sansLocutions = false;

    explicit Reglage(TableOptions const &options) : automate(rdico::OptionsAutomatePlus(options))
    {
        // Only the comparison bits, non-letters and the timed search mean the
        // same to the automaton.
        automate.drapeaux &= 0x1FF;
        maximum = Valeur(options, rdico::MaxMotsATrouver);
        sansNomsPropres = Valeur(options, rdico::NePasInclureNomsPropres) != 0;
        canonique = Valeur(options, rdico::SlmtFormeCanonique) != 0;
        sansLocutions = Valeur(options, rdico::NePasInclureLocutions) != 0;
    }
    // The options of the whole-form and prefix searches, which read no
    // non-letter bit.
    nbk::AutomateAcycliqueMin::OptionRecherche Comparaison() const
    {
        nbk::AutomateAcycliqueMin::OptionRecherche o;
        o.drapeaux = automate.drapeaux & 0x17F;
        return o;
    }
    // Whether the options keep a reading of a form found.
    bool Retient(lexique::Lexique::Lecture const &l) const
    {
        return !(sansNomsPropres && l.categorie == lexique::Categorie::NomPropre) && !(canonique && l.forme != l.lemme);
    }
};

namespace {

// Turns automaton forms into dictionary forms made by cree (reading, form): the
// readings the options keep, at most maximum forms (0: no bound); stops between
// forms when the delegate says so.
template <typename Reglage, typename Cree>
void AjouteLectures(lexique::Lexique const &lexique, nbk::AutomateAcycliqueMin::ListeFormes const &trouvees,
                    Reglage const &reglage, uint64_t maximum, rdico::ListeInfoFormes &resultats,
                    rdico::DelegueInterruptionRecherche *delegue, Cree &&cree)
{
    uint64_t nbFormes = 0;
    std::vector<lexique::Lexique::Lecture> lectures;
    for (auto const &f : trouvees) {
        if (maximum != 0 && nbFormes >= maximum)
            return;
        if (delegue != nullptr && delegue->DoitInterrompre())
            return;
        if (reglage.sansLocutions && f.forme.Prete().find(u' ') != std::u16string_view::npos)
            continue;
        lectures.clear();
        lexique.LecturesDeForme(f.no, f.forme, lectures);
        bool prise = false;
        for (auto const &l : lectures) {
            if (!reglage.Retient(l))
                continue;
            resultats.Ajoute(cree(l, f));
            prise = true;
        }
        if (prise)
            ++nbFormes;
    }
}

} // namespace

RechercheDicoLexique::RechercheDicoLexique(UniChemin const &chemin, eLangue langue_,
                                           nbk::RecuperationForme recuperation_)
    : lexique(std::make_unique<lexique::Lexique>(chemin)), langue(langue_),
      identDico(langue_ == eLangue::Francais ? rdico::kIdentDicoQuorvelFR : rdico::kIdentDicoQuorvelAN),
      recuperation(recuperation_)
{
}

std::shared_ptr<FormeDicoLexique> RechercheDicoLexique::CreeForme(lexique::Lexique::Lecture const &l,
                                                                  unsigned char rang, double score,
                                                                  lexique::Lexique const *lex) const
{
    return std::make_shared<FormeDicoLexique>(l, identDico, langue, rang, score, lex);
}

RechercheDicoLexique::~RechercheDicoLexique() = default;

uint32_t RechercheDicoLexique::DonneMasqueLangues() const
{
    return 1u << static_cast<uint32_t>(langue);
}

nbk::RecuperationForme RechercheDicoLexique::DonneFonctionRecuperation()
{
    return recuperation;
}

nbk::AutomateAcycliqueMin *RechercheDicoLexique::DonneAutomateMots()
{
    // The engine's structure hands out a mutable pointer; the automaton's
    // searches are all const.
    return const_cast<nbk::AutomateAcycliqueMin *>(&lexique->AutomateFormes());
}

void RechercheDicoLexique::Ajoute(ListeFormes const &trouvees, nbk::ChaineN const &cherche, Reglage const &reglage,
                                  rdico::ListeInfoFormes &resultats,
                                  rdico::DelegueInterruptionRecherche *delegue) const
{
    AjouteLectures(*lexique, trouvees, reglage, reglage.maximum, resultats, delegue, [&](auto const &l, auto const &f) {
        unsigned char const rang = f.forme.Prete() == cherche.Prete() ? 0 : 1;
        return CreeForme(l, rang, 0.0, lexique.get());
    });
}

void RechercheDicoLexique::DonneMots(nbk::ChaineN const &texte, TableOptions const &options,
                                     rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *delegue)
{
    if (texte.EstVide() || (delegue != nullptr && delegue->DoitInterrompre()))
        return;
    Reglage const reglage(options);
    ListeFormes trouvees;
    lexique->AutomateFormes().FormesPour(texte, trouvees, reglage.Comparaison());
    std::size_t const avant = resultats.Taille();
    Ajoute(trouvees, texte, reglage, resultats, delegue);
    if (resultats.Taille() != avant || Valeur(options, rdico::AvecRecuperation) == 0)
        return;
    if (delegue != nullptr && delegue->DoitInterrompre())
        return;
    if (AjouteFormesRecuperees(texte, options, reglage, resultats, delegue))
        return;

    // Near words: the forms the scored edits of the text reach, best first.
    uint64_t erreurs = Valeur(options, rdico::MaxErreurRecuperation);
    erreurs = erreurs == 0 ? 2 : erreurs;
    uint64_t const maximum = reglage.maximum == 0 ? 10 : reglage.maximum;
    EditionsMot const editions(texte.Prete(), langue == eLangue::Francais ? kAlphabetFR : kAlphabetEN);
    nbk::AutomateAcycliqueMin::ListeFormesProbabilistes proches;
    lexique->AutomateFormes().FormesProbabilistes(texte, reglage.Comparaison(), maximum, erreurs, editions, proches);
    std::vector<lexique::Lexique::Lecture> lectures;
    for (std::size_t i = proches.Taille(); i-- > 0;) {
        if (delegue != nullptr && delegue->DoitInterrompre())
            return;
        auto const &p = proches[i];
        lectures.clear();
        lexique->LecturesDeForme(p.no, p.forme, lectures);
        for (auto const &l : lectures) {
            if (reglage.sansNomsPropres && l.categorie == lexique::Categorie::NomPropre)
                continue;
            if (reglage.canonique && l.forme != l.lemme)
                continue;
            auto forme = CreeForme(l, 2, p.score, lexique.get());
            forme->MetsNbErreurs(static_cast<unsigned char>(std::min<uint64_t>(p.transformations.Taille(), 255)));
            resultats.Ajoute(std::move(forme));
        }
    }
}

// Near words priced by typing errors with the language's default matrices: the
// cheapest forms first, at most the maximum; the score is the cost, negated.
bool RechercheDicoLexique::AjouteFormesRecuperees(nbk::ChaineN const &texte, TableOptions const &options,
                                                  Reglage const &reglage, rdico::ListeInfoFormes &resultats,
                                                  rdico::DelegueInterruptionRecherche *delegue) const
{
    if (recuperation == nullptr)
        return false;
    nbk::AutomateAcycliqueMin::OptionRecherche o = reglage.Comparaison();
    uint64_t const budget = Valeur(options, rdico::MaxErreurRecuperation) & 0xFF;
    o.parametre = static_cast<uint8_t>(
        budget != 0 ? budget : std::min(lex::NombreErreurMaxSelonChaine(texte.Longueur(), langue), 255u));
    ListeFormes approchees;
    lexique->AutomateFormes().FormesPour(texte, approchees, o, recuperation);
    std::stable_sort(approchees.begin(), approchees.end(), [](auto const &a, auto const &b) {
        return a.cout != b.cout ? a.cout < b.cout : a.nbRecuperations < b.nbRecuperations;
    });
    uint64_t const maximum = reglage.maximum == 0 ? 10 : reglage.maximum;
    std::size_t const avant = resultats.Taille();
    AjouteLectures(*lexique, approchees, reglage, maximum, resultats, delegue, [&](auto const &l, auto const &f) {
        auto forme = CreeForme(l, 2, -double(f.cout), lexique.get());
        forme->MetsNbErreurs(std::max<unsigned char>(f.nbRecuperations, 1));
        return forme;
    });
    return resultats.Taille() != avant;
}

void RechercheDicoLexique::DonneMotPourNos(nbk::ListeT<unsigned int> const &nos,
                                           nbk::ListeT<rdico::ListeInfoFormes> &formes,
                                           rdico::InterfaceRechercheDicoStructure *,
                                           rdico::DelegueInterruptionRecherche *delegue)
{
    std::vector<lexique::Lexique::Lecture> lectures;
    for (std::size_t i = 0; i < nos.Taille(); ++i) {
        if (delegue != nullptr && delegue->DoitInterrompre())
            return;
        rdico::ListeInfoFormes liste;
        nbk::AutomateAcycliqueMin::_Forme f;
        if (lexique->AutomateFormes().FormePourNo(nos[i], f)) {
            lectures.clear();
            lexique->LecturesDeForme(f.no, f.forme, lectures);
            for (auto const &l : lectures)
                liste.Ajoute(CreeForme(l, 0, 0.0, lexique.get()));
        }
        formes.Ajoute(std::move(liste));
    }
}

void RechercheDicoLexique::DonneMotsCommencant(nbk::ChaineN const &texte, TableOptions const &options,
                                               rdico::ListeInfoFormes &resultats,
                                               rdico::DelegueInterruptionRecherche *delegue)
{
    if (texte.EstVide() || (delegue != nullptr && delegue->DoitInterrompre()))
        return;
    Reglage const reglage(options);
    ListeFormes trouvees;
    // The filters may drop forms: the automaton is not bounded by the maximum.
    lexique->AutomateFormes().FormesCommencant(texte, trouvees, reglage.Comparaison());
    Ajoute(trouvees, texte, reglage, resultats, delegue);
}

void RechercheDicoLexique::DonneMotsAvecJoker(nbk::ChaineN const &motif, TableOptions const &options,
                                              rdico::ListeInfoFormes &resultats,
                                              rdico::DelegueInterruptionRecherche *delegue)
{
    if (!rdico::ChainePermetRechercheJokers(motif) || (delegue != nullptr && delegue->DoitInterrompre()))
        return;
    Reglage const reglage(options);
    ListeFormes trouvees;
    rdico::TrouveFormeDansAutomate(&lexique->AutomateFormes(), motif, reglage.automate.drapeaux, 0, trouvees,
                                   delegue);
    Ajoute(trouvees, motif, reglage, resultats, delegue);
}

void RechercheDicoLexique::DonneMotsAnagrammes(nbk::ChaineN const &texte, TableOptions const &options,
                                               rdico::ListeInfoFormes &resultats,
                                               rdico::DelegueInterruptionRecherche *delegue)
{
    if (delegue != nullptr && delegue->DoitInterrompre())
        return;
    Reglage const reglage(options);
    ListeFormes trouvees;
    // The filters may drop forms: the walk is not bounded by the maximum.
    lexique->AutomateFormes().FormesAnagrammes(texte, trouvees, reglage.automate, 0, delegue);
    Ajoute(trouvees, texte, reglage, resultats, delegue);
}

rdico::DetectionFormesSpeciales *RechercheDicoLexique::DetecteFormesSpeciales(nbk::ChaineN const &texte,
                                                                              nbk::ListeT<uint64_t> const &bornes)
{
    return new DetectionStandard(texte, bornes);
}

std::shared_ptr<rdico::InfoFormeDico> RechercheDicoLexique::DonneInfoFormeSpeciale(
    nbk::ChaineN const &texte, rdico::FormeSpecialeDetectee const &forme)
{
    if (forme.Fin() > texte.Longueur() || forme.longueur == 0)
        return nullptr;
    lexique::Lexique::Lecture lecture;
    lecture.forme = std::u16string(texte.Prete().substr(forme.debut, forme.longueur));
    lecture.lemme = lecture.forme;
    lecture.categorie = lexique::Categorie::Autre;
    auto info = CreeForme(lecture, 0, 0.0, nullptr);
    info->MetsDebut(static_cast<unsigned short>(forme.debut));
    info->MetsFin(static_cast<unsigned short>(forme.Fin()));
    info->MetsCategFormeSpeciale(forme.categ);
    return info;
}

} // namespace recherche

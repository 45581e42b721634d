#include "modules/common/recherche/RechercheDicoLexique.h"

#include <mutex>

#include <QFile>

#include "libparlance/text/ResultatAyantCommeTraduction.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/prisms/FormeDetectee.h"
#include "libparlance/text/RechercheJokers.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ExecuteRequete.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "modules/common/recherche/EditionsClavier.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/MotRechercheLexique.h"
#include "modules/common/recherche/RecuperationLangue.h"
#include "modules/common/recherche/TablesPhonetiques.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "modules/common/recherche/TableDomaines.h"
#include "modules/common/recherche/TablesTraductions.h"
#include "libcorekit/settings/DLocale.h"
#include "modules/common/formes/DetecteurDeFormesStandard.h"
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
    // One block for the entries and the end mark: many forms are made per look-up.
    flexions.reserve(4 * (std::size_t(std::popcount(uint32_t(lecture.traits))) + 1));
    for (unsigned k = 0; k < 32; ++k)
        if (lecture.traits & (1u << k)) {
            unsigned char const entree[4] = {static_cast<unsigned char>(k + 1), 0, 0, 0};
            flexions.insert(flexions.end(), entree, entree + 4);
        }
    flexions.insert(flexions.end(), {0xFF, 0, 0, 0});
}

std::shared_ptr<MotRechercheAvancee> FormeDicoLexique::CreeMotRechercheAvancee() const
{
    if (auto const &fabrique = modules::DonneFabriquesLangue().motRecherche)
        return fabrique(*this);
    return std::make_shared<MotRechercheLexique>(*this);
}

InfoFormeRechercheAvancee::ValeursParCritere FormeDicoLexique::ValeursPhonetiques(ContextePerso const &contexte) const
{
    if (!criteresPhonetiques)
        return InfoFormeRechercheAvancee::ValeursParCritere();
    return criteresPhonetiques->Valeurs(contexte, lecture.noForme, lecture.noEntree);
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
    // Read by the search of near words.
    bool recuperation = false, chronometre = false;
    uint64_t maxErreurs = 0;

    explicit Reglage(TableOptions const &options) : automate(rdico::OptionsAutomatePlus(options))
    {
        // Only the comparison bits, non-letters and the timed search mean the
        // same to the automaton.
        automate.drapeaux &= 0x1FF;
        // Every look-up reads these: one walk of the table for all of them.
        static rdico::LectureOptions const lecture{&rdico::MaxMotsATrouver,       &rdico::NePasInclureNomsPropres,
                                                   &rdico::SlmtFormeCanonique,    &rdico::NePasInclureLocutions,
                                                   &rdico::AvecRecuperation,      &rdico::LimiteTemps,
                                                   &rdico::MaxErreurRecuperation};
        uint64_t v[7];
        lecture.Lis(options, v);
        maximum = v[0];
        sansNomsPropres = v[1] != 0;
        canonique = v[2] != 0;
        sansLocutions = v[3] != 0;
        recuperation = v[4] != 0;
        chronometre = v[5] != 0;
        maxErreurs = v[6];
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
    : RechercheDicoLexique(std::make_shared<lexique::Lexique>(chemin), langue_, recuperation_, nullptr)
{
}

RechercheDicoLexique::RechercheDicoLexique(std::shared_ptr<lexique::Lexique const> lexique_, eLangue langue_,
                                           nbk::RecuperationForme recuperation_,
                                           std::shared_ptr<TransitionsErreursLexicales const> transitions_)
    : lexique(std::move(lexique_)), langue(langue_),
      identDico(langue_ == eLangue::Francais ? rdico::kIdentDicoQuorvelFR : rdico::kIdentDicoQuorvelAN),
      recuperation(recuperation_), transitions(std::move(transitions_))
{
    if (lexique == nullptr)
        throw nbk::exceptions::TableNonValide(UniChaine("RechercheDicoLexique : pas de lexique", UniChaine::kCodageUTF8));
    nbBitsNoForme = NbBitsNoFormePourNbFormes(lexique->AutomateFormes().NombreDeFormes());
}

std::shared_ptr<RechercheDicoLexique> RechercheDicoLexique::OuvreDossierLangue(UniChemin const &dossier,
                                                                               eLangue langue, UniChemin *fichier)
{
    bool const fr = langue == eLangue::Francais;
    auto chemin = [&](std::u16string_view nom) {
        UniChemin c = dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(nom));
        if (fichier != nullptr)
            *fichier = c;
        return c;
    };
    // The small files first: a damaged one is refused before the lexicon's
    // graph is checked.
    auto matrices = std::make_shared<typInfoErreurMatriceCout const>(
        ChargeMatricesCout(chemin(fr ? u"MatricesCout.FR.qmc" : u"MatricesCout.EN.qmc")));
    auto regles = std::make_shared<TransitionsErreursLexicales const>(
        chemin(fr ? u"Transitions.FR.qtr" : u"Transitions.EN.qtr"));
    auto lex = std::make_shared<lexique::Lexique const>(chemin(fr ? u"lexique.fr.qlx" : u"lexique.en.qlx"));
    // A lexicon of the other language is well formed but foreign.
    std::string const attendue = fr ? "fr" : "en";
    if (lex->Langue() != attendue)
        throw nbk::exceptions::TableNonValide(UniChaine(
            "lexique de la langue « " + lex->Langue() + " », attendu « " + attendue + " »", UniChaine::kCodageUTF8));
    auto recherche = std::make_shared<RechercheDicoLexique>(std::move(lex), langue,
                                                            LieMatricesRecuperation(langue, matrices), std::move(regles));
    recherche->matrices = std::move(matrices);
    recherche->OuvreIndex(dossier.DonneChaineEnAjoutantComposantChemin(
        UniChemin(std::u16string_view(fr ? u"Merlace.10.psi" : u"Merlace.10.EN.psi"))));
    // The folder's pronunciations, opened by the first result that reads one,
    // until the module gives its own (MetsPrononciations).
    struct Ouverture {
        UniChemin chemin;
        std::once_flag fait;
        std::unique_ptr<modules::PrononciationsLexique const> donnees;
    };
    auto ouverture = std::make_shared<Ouverture>();
    ouverture->chemin = dossier.DonneChaineEnAjoutantComposantChemin(
        UniChemin(std::u16string_view(fr ? u"Merlace.11.psi" : u"Merlace.11.EN.psi")));
    recherche->MetsPrononciations([ouverture](ContextePerso const &contexte, uint32_t noMot, uint32_t indiceForme) {
        std::call_once(ouverture->fait, [&] {
            try {
                ouverture->donnees = std::make_unique<modules::PrononciationsLexique const>(ouverture->chemin);
            } catch (nbk::exceptions::Exception const &) {
                // No pronunciations: the results carry no phonetic text.
            }
        });
        std::vector<std::u16string> transcriptions;
        if (ouverture->donnees == nullptr || indiceForme > 0xFF)
            return transcriptions;
        for (modules::Prononciation &p : ouverture->donnees->DeForme(contexte, noMot, uint8_t(indiceForme)))
            transcriptions.push_back(std::move(p.transcription));
        return transcriptions;
    });
    return recherche;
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
    rdico::ListeInfoFormes egales;
    Ajoute(trouvees, texte, reglage, egales, delegue);
    bool const recuperation = reglage.recuperation;
    // "aimè" alone is no word: asked for near words, a text whose only equal
    // forms stand before an inverted "je" gets the near words instead.
    bool const avantJe = recuperation && !egales.EstVide() &&
                         std::all_of(egales.begin(), egales.end(), [](auto const &f) {
                             auto const *forme = dynamic_cast<FormeDicoLexique const *>(f.get());
                             return forme != nullptr && forme->SeulementAvantJe();
                         });
    if (!avantJe)
        for (auto &f : egales)
            resultats.Ajoute(std::move(f));
    if ((!egales.EstVide() && !avantJe) || !recuperation)
        return;
    if (delegue != nullptr && delegue->DoitInterrompre())
        return;
    AjouteFormesProches(texte, options, reglage, resultats, delegue);
}

// Near words from two searches: the recovery priced by the language's cost
// matrices, then the scored keyboard edits and rewrite rules, which reach what
// the matrices do not price. A form found by both keeps its matrix cost. The
// forms are ranked by cost, then by frequency, then in the lexicon's order.
void RechercheDicoLexique::AjouteFormesProches(nbk::ChaineN const &texte, TableOptions const &options,
                                               Reglage const &reglage, rdico::ListeInfoFormes &resultats,
                                               rdico::DelegueInterruptionRecherche *delegue) const
{
    // No word is longer; the edits of a longer text would only cost memory.
    if (texte.Longueur() > kLongueurMaxProche)
        return;
    uint64_t const maximum = reglage.maximum == 0 ? kNbProchesParDefaut : reglage.maximum;
    // The walk below is best first: the forms tied at the cut come with the
    // ones asked for, so that the frequency can break those ties; twice as
    // many for those the filters below drop (readings kept out, forms with a
    // blank, a first person before "je").
    uint64_t const candidats = 2 * maximum;
    struct Proche {
        nbk::ChaineN forme;
        uint32_t no = 0;
        double score = 0.0;
        unsigned char erreurs = 0;
        uint8_t frequence = 0;
    };
    std::vector<Proche> proches;
    std::unordered_map<uint32_t, std::size_t> parNo;
    auto const offre = [&](nbk::ChaineN const &forme, uint32_t no, double score, std::size_t erreurs) {
        if (parNo.count(no) != 0)
            return;
        parNo.emplace(no, proches.size());
        proches.push_back({forme, no, score, static_cast<unsigned char>(std::clamp<std::size_t>(erreurs, 1, 255)), 0});
    };

    nbk::AutomateAcycliqueMin const &automate = lexique->AutomateFormes();
    if (recuperation != nullptr) {
        nbk::AutomateAcycliqueMin::OptionRecherche o = reglage.Comparaison();
        uint64_t const budget = reglage.maxErreurs & 0xFF;
        o.parametre = static_cast<uint8_t>(
            budget != 0 ? budget : std::min(lex::NombreErreurMaxSelonChaine(texte.Longueur(), langue), 255u));
        ListeFormes approchees;
        automate.FormesPour(texte, approchees, o, recuperation);
        for (auto const &f : approchees)
            offre(f.forme, f.no, -double(f.cout), f.nbRecuperations);
    }
    if (delegue != nullptr && delegue->DoitInterrompre())
        return;
    // The edits always follow the recovery, whatever time it took: a bound
    // by time gave other proposals on a loaded machine (or a slower build),
    // and the walk below is bounded by its steps under LimiteTemps.
    bool const chronometre = reglage.chronometre;
    {
        uint64_t erreurs = reglage.maxErreurs;
        erreurs = erreurs == 0 ? 2 : erreurs;
        EditionsClavier const editions(texte.Prete(), langue, transitions.get());
        nbk::AutomateAcycliqueMin::ListeFormesProbabilistes probables;
        // Best first: the walk stops once it holds the candidates and nothing
        // left can do as well, instead of trying every edit of the word.
        // Under LimiteTemps (the analysis), a bounded walk: what it holds
        // when its steps run out are the best forms of all.
        automate.FormesProbabilistesParCout(texte, reglage.Comparaison(), candidats, erreurs, editions, probables,
                                            chronometre ? kPasMaxProchesChronometres : 0, true);
        for (auto const &p : probables)
            offre(p.forme, p.no, p.score, p.transformations.Taille());
    }

    std::vector<lexique::Lexique::Lecture> lectures;
    std::vector<std::vector<lexique::Lexique::Lecture>> lecturesDe(proches.size());
    for (std::size_t i = 0; i < proches.size(); ++i) {
        lexique->LecturesDeForme(proches[i].no, proches[i].forme, lecturesDe[i]);
        for (auto const &l : lecturesDe[i])
            proches[i].frequence = std::max(proches[i].frequence, l.classeFrequence);
    }
    std::vector<std::size_t> ordre(proches.size());
    for (std::size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
        Proche const &x = proches[a], &y = proches[b];
        if (x.score != y.score)
            return x.score > y.score;
        if (x.frequence != y.frequence)
            return x.frequence > y.frequence;
        return x.no < y.no;
    });
    uint64_t nbFormes = 0;
    for (std::size_t i : ordre) {
        if (nbFormes >= maximum || (delegue != nullptr && delegue->DoitInterrompre()))
            return;
        if (reglage.sansLocutions && proches[i].forme.Prete().find(u' ') != std::u16string_view::npos)
            continue;
        // A near word is a spelling to offer: one form of it, its first reading
        // the options keep. All its readings would repeat it in the lists of near
        // words (eight times "outre"), pushing the next spellings out of the
        // places a user reads. A first person only written before an inverted
        // "je" ("aimè") is no word to offer alone.
        auto const lecture = std::find_if(lecturesDe[i].begin(), lecturesDe[i].end(), [&reglage](auto const &l) {
            return reglage.Retient(l) && (l.traits & lexique::traits::kAvantJe) == 0;
        });
        if (lecture == lecturesDe[i].end())
            continue;
        auto forme = CreeForme(*lecture, 2, proches[i].score, lexique.get());
        forme->MetsNbErreurs(proches[i].erreurs);
        resultats.Ajoute(std::move(forme));
        ++nbFormes;
    }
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
        lectures.clear();
        lexique->FormesEntree(nos[i], 0, lectures);
        for (auto const &l : lectures)
            liste.Ajoute(CreeForme(l, 0, 0.0, lexique.get()));
        formes.Ajoute(std::move(liste));
    }
}

void RechercheDicoLexique::MetsTraductionsInverses(nbk::ChaineN identDico, EntreesAyantCommeTraduction fonction)
{
    identDicoTraductions = std::move(identDico);
    traductionsInverses = std::move(fonction);
}

void RechercheDicoLexique::DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                                         nbk::ListeT<rdico::ResultatAyantCommeTraduction> &resultats,
                                                         rdico::DelegueInterruptionRecherche *delegue) const
{
    if (!traductionsInverses || cle.second == 0 || !(cle.first == identDicoTraductions))
        return;
    std::vector<lexique::Lexique::Lecture> lectures;
    for (uint32_t no : traductionsInverses(cle.second)) {
        if (delegue != nullptr && delegue->DoitInterrompre())
            return;
        lectures.clear();
        lexique->FormesEntree(no, 0, lectures);
        if (lectures.empty())
            continue;
        rdico::ResultatAyantCommeTraduction r;
        r.forme = CreeForme(lectures.front(), 0, 0.0, lexique.get());
        resultats.Ajoute(std::move(r));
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

// ---- Advanced search ----

void RechercheDicoLexique::OuvreIndex(UniChemin const &chemin)
{
    index.reset();
    raisonIndex = UniChaine();
    // A folder without the index (an installation of the lexicon only) is no
    // fault to report: its search answers the word forms, as designed.
    if (!QFile::exists(static_cast<QString>(chemin)))
        return;
    try {
        MetsIndex(IndexRechercheLexique::Ouvre(chemin, *lexique));
    } catch (nbk::exceptions::Exception const &e) {
        index.reset();
        raisonIndex = UniChaine(std::u16string(chemin) + u" : " + std::u16string(e.MessageComplet()));
    }
}

void RechercheDicoLexique::MetsIndex(std::unique_ptr<IndexRechercheLexique> nouveau)
{
    index = std::move(nouveau);
    raisonIndex = UniChaine();
}

void RechercheDicoLexique::AjoutePairesPourForme(uint32_t noForme, nbk::ChaineN const &forme,
                                                 ConteneurPaireNoFormeNoMot &conteneur) const
{
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique->LecturesDeForme(noForme, forme, lectures);
    std::vector<uint32_t> entrees;
    for (auto const &l : lectures) {
        if (std::find(entrees.begin(), entrees.end(), l.noEntree) != entrees.end())
            continue;
        uint64_t const rang = entrees.size();
        entrees.push_back(l.noEntree);
        conteneur.Ajoute(PaireNoFormeNoMot((rang << nbBitsNoForme) | noForme, 0, PaireNoFormeNoMot::kIndiceDefaut,
                                           l.noEntree));
    }
}

namespace {

nbk::ChaineN EnChaineN(UniChaine const &texte)
{
    std::u16string const brut = texte;
    return nbk::ChaineN(std::u16string_view(brut));
}

} // namespace

bool RechercheDicoLexique::ADesDonneesPour(UniChaine const &ident) const
{
    if (ident.Egal(kCritereMot))
        return true;
    if (ident.Egal(kCritereTraduction))
        return static_cast<bool>(traductionsInverses);
    return index != nullptr && index->Table(IdentCritereAEnumCritere(ident)) != nullptr;
}

void RechercheDicoLexique::ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere,
                                                ConteneurPaireNoFormeNoMot &conteneur,
                                                rdico::DelegueInterruptionRecherche *interruption)
{
    ExecuteCritere(critere, conteneur, nullptr, interruption);
}

void RechercheDicoLexique::ExecuteRequeteSimpleContre(CritereSimpleRechercheAvancee const &critere,
                                                      ConteneurPaireNoFormeNoMot &conteneur,
                                                      ConteneurPaireNoFormeNoMot const &rencontre,
                                                      rdico::DelegueInterruptionRecherche *interruption)
{
    // A form set meets on forms, and an empty one meets nothing anyway.
    if (rencontre.Paires().EstVide() || rencontre.EstEnsembleDeFormes()) {
        ExecuteCritere(critere, conteneur, nullptr, interruption);
        return;
    }
    // Entry numbers run from 1 to the lexicon's count; a pair of any other
    // number names no reading and is never a result.
    std::vector<bool> mots(std::size_t(lexique->NbEntrees()) + 1, false);
    for (uint64_t i = 0; i < rencontre.Paires().Taille(); ++i)
        if (uint32_t const m = rencontre.Paires()[i].noMot; m < mots.size())
            mots[m] = true;
    ExecuteCritere(critere, conteneur, &mots, interruption);
}

void RechercheDicoLexique::ExecuteCritere(CritereSimpleRechercheAvancee const &critere,
                                          ConteneurPaireNoFormeNoMot &conteneur, std::vector<bool> const *mots,
                                          rdico::DelegueInterruptionRecherche *interruption)
{
    auto const paires = [&](nbk::DonneesClefsEntierTriesSurDisque const &table, eOperateurClef op, uint64_t valeur,
                            ConteneurPaireNoFormeNoMot &cible) {
        if (mots == nullptr)
            RempliTableauPaireNombre(table, op, valeur, cible);
        else
            RempliTableauPaireNombre(table, op, valeur, cible,
                                     [mots](uint32_t m) { return m < mots->size() && (*mots)[m]; });
    };
    if (interruption != nullptr && interruption->DoitInterrompre())
        return;
    UniChaine const &ident = critere.Ident();
    ValeurRechercheAvancee const &attendu = critere.Parametre(kParametreResultatAttendu);
    ValeurRechercheAvancee const &operateur = critere.Parametre(kParametreOperateur);
    // What a criterion finds goes to the caller only once it is wholly read.
    ConteneurPaireNoFormeNoMot trouves = conteneur.Apparente();
    auto const arrete = [&] { return interruption != nullptr && interruption->DoitInterrompre(); };
    try {
        if (ident.Egal(kCritereMot)) {
            nbk::ChaineN const texte = EnChaineN(attendu.ValeurChaine());
            TableOptions const &options = critere.Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche();
            nbk::AutomateAcycliqueMin const &automate = lexique->AutomateFormes();
            ListeFormes formes;
            if (operateur.ValeurChaine().Egal(kOperateurAnagramme)) {
                nbk::OptionRechercheAutomate o = rdico::OptionsAutomatePlus(options);
                nbk::ChaineN lettres = texte;
                ModifieChaineEtAjusteOptionsPourAnagrammes(lettres, o);
                if (lettres.EstVide())
                    return;
                automate.FormesAnagrammes(lettres, formes, o, 0, interruption);
            } else {
                TrouveFormeDansAutomateAvecOperateur(&automate, texte, operateur.ValeurChaine(), options,
                                                     rdico::OptionsAutomate(options) | 13, formes, interruption);
            }
            uint64_t n = 0;
            for (auto const &f : formes) {
                if ((++n & 1023) == 0 && arrete())
                    return;
                AjoutePairesPourForme(f.no, f.forme, trouves);
            }
        } else if (ident.Egal(kCritereTraduction)) {
            // A word of the other language's main dictionary: the entries whose
            // translations hold it, as the module's translation data give them.
            nbk::ChaineN const &autre = langue == eLangue::Francais ? rdico::kIdentDicoQuorvelAN : rdico::kIdentDicoQuorvelFR;
            // A text typed without a word of that dictionary: its spelling.
            if (attendu.ValeurNoMot() == 0 && !attendu.ValeurChaine().EstVide()) {
                if (auto const *table = index ? index->Table(kTableTraductionsParGraphie) : nullptr)
                    ChercheTraductions(*table, CleGraphieTraduction(attendu.ValeurChaine().Texte()), trouves);
            } else if (auto const *table = index ? index->Table(IdentCritereAEnumCritere(kCritereTraduction)) : nullptr) {
                if (attendu.ValeurNoMot() != 0 && attendu.ValeurIdentDico() == autre)
                    ChercheTraductions(*table, attendu.ValeurNoMot(), trouves);
            } else if (traductionsInverses && attendu.ValeurNoMot() != 0 && attendu.ValeurIdentDico() == identDicoTraductions)
                for (uint32_t e : traductionsInverses(attendu.ValeurNoMot()))
                    trouves.Ajoute(PaireNoFormeNoMot(PaireNoFormeNoMot::kCleNonResolue, 0,
                                                     PaireNoFormeNoMot::kIndiceDefaut, e));
        } else if (index) {
            uint32_t const code = IdentCritereAEnumCritere(ident);
            nbk::DonneesClefsEntierTriesSurDisque const *table = index->Table(code);
            if (table == nullptr)
                return; // no data for this criterion in this language
            UniChaine const &valeur = attendu.ValeurChaine();
            if (ident.Egal(kCritereCategorieGrammaticale)) {
                unsigned const c = IdentCategorieGrammaticaleAEnumCategorieGrammaticale(valeur);
                if (c != 0)
                    RempliTableauNombre(*table, OperateurEnumerationClefTriesPourOp(operateur), c, trouves);
            } else if (ident.Egal(kCritereNombreDeLettres) || ident.Egal(kCritereFrequence) ||
                       ident.Egal(kCritereNombreDeSyllabes)) {
                int64_t const n = attendu.ValeurNombre();
                if (n >= 0)
                    paires(*table, OperateurNombreClefTriesPourOp(operateur), uint64_t(n), trouves);
            } else if (ident.Egal(kCritereGenre) || ident.Egal(kCritereNombre) || ident.Egal(kCritereRegion)) {
                unsigned const c = ident.Egal(kCritereGenre)    ? IdentGenreAEnumGenre(valeur)
                                   : ident.Egal(kCritereNombre) ? IdentNombreAEnumNombre(valeur)
                                                                : IdentRegionAEnumRegion(valeur);
                if (c != 0)
                    paires(*table, OperateurEnumerationClefTriesPourOp(operateur), c, trouves);
            } else if (ident.Egal(kCritereDefinition)) {
                // The entries whose glosses hold every word of the value, each
                // under the first sense whose gloss holds the first word; under
                // "NeContientPas", the other entries that have glosses (an entry
                // without definition is no answer to a question on its
                // definition), under no particular sense; the table knows an
                // entry's glosses through their words that are forms, so the
                // rare entry with none ("September 22") is not among them. A
                // word no form spells is keyed nowhere: neither can be told, and
                // nothing is found.
                bool const sauf = operateur.ValeurChaine().Egal(kOperateurNeContientPas);
                if (!sauf && !operateur.ValeurChaine().EstVide() && !operateur.ValeurChaine().Egal(kOperateurContient))
                    return;
                UniChaine const &texte =
                    attendu.Type() == ValeurRechercheAvancee::Mot ? attendu.ValeurForme() : valeur;
                std::vector<uint32_t> formes;
                bool inconnu = false;
                PourChaqueMotDeGlose(std::u16string(texte), [&](std::u16string const &mot) {
                    auto const f = lexique->AutomateFormes().PremiereFormePour(nbk::ChaineN(std::u16string_view(mot)));
                    if (f)
                        formes.push_back(f->no);
                    else
                        inconnu = true;
                });
                if (inconnu || formes.empty())
                    return;
                std::map<uint32_t, PaireNoFormeNoMot> retenues;
                for (std::size_t i = 0; i < formes.size(); ++i) {
                    ConteneurPaireNoFormeNoMot une = trouves.Apparente();
                    RempliTableauNombreSens(*table, eOperateurClef::kEgal, formes[i], une, false);
                    std::map<uint32_t, PaireNoFormeNoMot> parMot;
                    for (std::size_t k = 0; k < une.Paires().Taille(); ++k) {
                        PaireNoFormeNoMot const &p = une.Paires()[k];
                        if (i == 0)
                            parMot.try_emplace(p.noMot, p);
                        else if (auto const r = retenues.find(p.noMot); r != retenues.end())
                            parMot.try_emplace(p.noMot, r->second);
                    }
                    retenues = std::move(parMot);
                }
                if (!sauf) {
                    for (auto const &[mot, p] : retenues)
                        trouves.Ajoute(p);
                } else {
                    // Every entry some gloss word is keyed for has glosses.
                    std::vector<bool> avecGloses(std::size_t(lexique->NbEntrees()) + 1, false);
                    ConteneurPaireNoFormeNoMot::ListePaires liste;
                    SerialiseListeNoMotSens const lecteur(false);
                    for (uint64_t i = 0; i < table->DonneNombre(); ++i) {
                        if ((i & 1023) == 0 && arrete())
                            return;
                        nbk::TamponMemoire vue = table->VueDonnees(table->Position(i));
                        lecteur.Lis(vue, liste);
                        for (uint64_t k = 0; k < liste.Taille(); ++k)
                            if (liste[k].noMot < avecGloses.size())
                                avecGloses[liste[k].noMot] = true;
                    }
                    for (uint32_t e = 1; e < avecGloses.size(); ++e)
                        if (avecGloses[e] && retenues.count(e) == 0)
                            trouves.Ajoute(PaireNoFormeNoMot(PaireNoFormeNoMot::kCleNonResolue, 0,
                                                             PaireNoFormeNoMot::kIndiceDefaut, e));
                }
            } else if (ident.Egal(kCritereRime)) {
                if (std::optional<CibleRime> const cible = CibleDeCritere(*index, *lexique, critere))
                    AjoutePairesRimes(*index, *cible, trouves);
            } else if (ident.Egal(kCritereDomaine)) {
                ChercheDomaine(*table, attendu, operateur, trouves);
            } else if (ident.Egal(kCritereMotCompose)) {
                // The compounds of every form the text spells under the options.
                TableOptions const &options = critere.Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche();
                nbk::OptionRechercheAutomate o;
                o.drapeaux = rdico::OptionsAutomate(options) & 0x17F;
                ListeFormes formes;
                lexique->AutomateFormes().FormesPour(EnChaineN(valeur), formes, o);
                for (auto const &f : formes)
                    paires(*table, eOperateurClef::kEgal, f.no, trouves);
            }
        }
    } catch (nbk::exceptions::Exception const &) {
        return; // damaged stored data: this criterion finds nothing
    }
    if (arrete())
        return;
    if (conteneur.Paires().EstVide()) {
        conteneur.Paires().Echange(trouves.Paires());
        return;
    }
    for (std::size_t i = 0; i < trouves.Paires().Taille(); ++i)
        conteneur.Ajoute(trouves.Paires()[i]);
}

void RechercheDicoLexique::DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                                         TableOptions const &options, rdico::ListeInfoFormes &resultats,
                                                         rdico::DelegueInterruptionRecherche *delegue)
{
    ConteneurPaireNoFormeNoMot conteneur(this, std::make_shared<ListeInfoPaireNoFormeNoMot>());
    ExecuteRequete(critere, this, conteneur, delegue);
    auto const arrete = [&] { return delegue != nullptr && delegue->DoitInterrompre(); };
    ConteneurPaireNoFormeNoMot::ListePaires &paires = conteneur.Paires();
    if (paires.EstVide() || arrete())
        return;
    // A pair met through two criteria of a union, or a form found twice under
    // the comparison options, is one word.
    uint64_t const masque = (uint64_t(1) << nbBitsNoForme) - 1;
    // The form of a pair (a word-only pair after every form), whatever rank a
    // damaged list gave it.
    auto const forme = [masque](PaireNoFormeNoMot const &p) { return p.EstSansForme() ? ~uint64_t(0) : p.Cle() & masque; };
    std::sort(paires.Donnees(), paires.Donnees() + paires.Taille(),
              [&](PaireNoFormeNoMot const &a, PaireNoFormeNoMot const &b) {
                  return forme(a) != forme(b) ? forme(a) < forme(b) : a.noMot < b.noMot;
              });
    uint64_t maximum = Valeur(options, rdico::MaxMotsATrouver);
    if (maximum == 0 || maximum > kNbMaxResultatsRecherche)
        maximum = kNbMaxResultatsRecherche;
    uint32_t const nbFormes = lexique->AutomateFormes().NombreDeFormes();
    std::vector<lexique::Lexique::Lecture> lectures;
    // The rhyme and syllable criteria, by which each result reads the phonetic
    // texts that selected it.
    std::shared_ptr<ValeursPhonetiquesRequete const> phonetiques;
    if (index && critere) {
        phonetiques = std::make_shared<ValeursPhonetiquesRequete const>(
            *index, *lexique, *critere,
            langue == eLangue::Francais
                ? static_cast<dicophono::Syllabation const *>(dicophono::SyllabationFR::Commun())
                : dicophono::SyllabationEN::Commun(),
            classesRimes, prononciations);
        if (phonetiques->EstVide())
            phonetiques.reset();
    }
    uint64_t pris = 0;
    for (uint64_t i = 0; i < paires.Taille() && pris < maximum; ++i) {
        if ((i & 255) == 0 && arrete())
            return;
        PaireNoFormeNoMot const &p = paires[i];
        if (i > 0 && forme(p) == forme(paires[i - 1]) && p.noMot == paires[i - 1].noMot)
            continue;
        std::optional<lexique::Lexique::Lecture> lecture;
        try {
            if (p.EstSansForme()) {
                // A word-level criterion alone: the entry's own form.
                lectures.clear();
                lexique->FormesEntree(p.noMot, 0, lectures);
                if (!lectures.empty())
                    lecture = lectures.front();
            } else {
                uint32_t const noForme = static_cast<uint32_t>(p.Cle() & masque);
                if (noForme >= nbFormes)
                    continue;
                lecture = lexique->LectureDeFormeEntree(p.noMot, noForme);
            }
        } catch (nbk::exceptions::Exception const &) {
            continue; // a number the lexicon does not have
        }
        if (!lecture)
            continue;
        std::shared_ptr<FormeDicoLexique> r = CreeForme(*lecture, 0, 0.0, lexique.get());
        r->MetsFrequenceRecherche(FrequenceRecherchePourClasse(lecture->classeFrequence));
        r->MetsIndice(p.indice);
        if (phonetiques)
            r->MetsCriteresPhonetiques(phonetiques, classesRimes);
        for (CorrespondanceCritere const &c : DonneChaine(conteneur, p))
            if (c.Critere() == IdentCritereAEnumCritere(kCritereTraduction))
                r->AjouteValeurRechercheAvancee(EnChaineN(kCritereTraduction), ValeurRechercheAvancee(int(c.valeur)));
            else if (c.Critere() == IdentCritereAEnumCritere(kCritereDomaine))
                r->AjouteValeurRechercheAvancee(EnChaineN(kCritereDomaine),
                                                ValeurRechercheAvancee(EnumDomaineAIdentDomaine(unsigned(c.valeur))));
        resultats.Ajoute(r);
        ++pris;
    }
}

} // namespace recherche

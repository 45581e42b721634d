// Prism changes mark every display of the view while each section's ignored
// state is read once, without rebuilding the sorted visible lists. Whatever
// the sequence of prism changes, ignores, corrections and typing, what the
// window shows (text, states, highlights), the underlines, the marked ranges
// and the detections list must equal those of a fresh correction of the same
// text that made only the same ignores and corrections, in the same prism;
// and the ranges marked with the ancestors' answers kept must equal those
// marked by asking every ancestor afresh. On the staged French modules, with
// the recording window and the test agent.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/DocumentMotsTusEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/ReglagesPrismes.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::DocumentMotsTusEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Unknown words, an agreement error, a doubled space and repeated words.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Il fait cahud  aujourd’hui. Les enfant joue dans "
                              u"la cour. Il fait très très beau, vraiment très très beau aujourd’hui et très beau "
                              u"demain.";

std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }
std::string Utf8(QString const &q) { return q.toStdString(); }
std::string Utf8(UniChaine const &u) { return Utf8(u.Texte()); }

using Intervalles = std::vector<std::tuple<int, int, int, bool>>;

// The ranges every shown display marks for the current prism, collected.
Intervalles Collecte(CtrlCorrecteur &ctrl)
{
    Intervalles sortie;
    for (Affichage *a : ctrl.affichagesAffiches) {
        ListeIntervalles liste;
        a->MarqueIntervalles(Affichage::kModeCollecte, &liste, false);
        for (IntervalleCollecte const &i : liste)
            sortie.emplace_back(i.debut, i.fin, i.filtre != nullptr ? int(i.filtre->DonneId().DonneMot()) : -1, i.exclu);
    }
    return sortie;
}

// The range detections whose bounds, kept from an earlier measure, differ
// from those their display measures now: each as text, with both ranges.
std::vector<std::string> BornesPerimees(CtrlCorrecteur &ctrl)
{
    std::vector<std::string> perimees;
    for (Affichage *a : ctrl.affichagesAffiches)
        for (auto const *liste : {&a->DonneDetectionsStyle(), &a->DonneDetectionsVigimel(), &a->DonneDetectionsPrisme()})
            for (Detection *d : *liste) {
                auto const *intervalle = dynamic_cast<DetectionIntervalle const *>(d);
                if (intervalle == nullptr || intervalle->EstMultiphrase())
                    continue;
                int debut = 0, fin = 0, debutFrais = 0, finFrais = 0;
                intervalle->DonneBornesDansPhraseDetection(debut, fin);
                a->DonneBornesJetons(intervalle->DonneDebut(), intervalle->DonneFin(), debutFrais, finFrais);
                if (debut != debutFrais || fin != finFrais)
                    perimees.push_back(std::to_string(a->DonneDebutDansTexte()) + ":" +
                                       std::to_string(intervalle->DonneDebut()) + "-" +
                                       std::to_string(intervalle->DonneFin()) + " kept [" + std::to_string(debut) +
                                       ", " + std::to_string(fin) + ") measured [" + std::to_string(debutFrais) +
                                       ", " + std::to_string(finFrais) + ")");
            }
    return perimees;
}

void LisListe(ElementLDD *element, int profondeur, std::vector<std::string> &sortie)
{
    if (element == nullptr || profondeur > 8)
        return;
    sortie.push_back(std::string(static_cast<std::size_t>(profondeur) * 2, ' ') +
                     Utf8(element->DonneTexteAffiche(0).DonneChaineNonFormatee()) + " / etat " +
                     std::to_string(element->DonneEtat()) + (element->EstIgnoree() ? " ignore" : ""));
    int const n = element->DonneNbEnfantsAffiches();
    for (int i = 0; i < n; ++i)
        LisListe(element->DonneEnfant(i, false), profondeur + 1, sortie);
}

// What the user sees and what the controller holds of it, in comparable form.
struct Etat {
    std::string texte;
    std::vector<std::pair<int, std::string>> passages;
    std::vector<std::tuple<int, int, int, int, int, int>> surlignements;
    // Per record of a shown display: the state codes, masks, out-of-correction
    // flags and treatments of its underlines.
    std::vector<std::string> soulignes;
    Intervalles marques;
    std::vector<std::string> liste;
};

Etat Releve(CtrlCorrecteur &ctrl, FenCorrecteurEnregistreuse const &fenetre)
{
    Etat e;
    e.texte = Utf8(soutien_quorvel::TexteFenetre(fenetre));
    for (auto const &[etat, morceau] : fenetre.Passages())
        e.passages.emplace_back(etat, Utf8(morceau));
    for (auto const &s : fenetre.Surlignements())
        e.surlignements.emplace_back(s.debut, s.fin, int(s.couleur.genre), s.couleur.rouge, s.couleur.vert,
                                     s.couleur.bleu);
    std::sort(e.surlignements.begin(), e.surlignements.end());
    for (Affichage *a : ctrl.affichagesAffiches)
        for (auto const &record : a->DonneJetons()) {
            std::string s = std::to_string(a->DonneDebutDansTexte()) + ":" + std::to_string(record->DonneNoJeton());
            for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneTypographie,
                              AffichageJeton::kSouligneRupture})
                if (Souligne const *souligne = record->DonneSouligne(genre))
                    s += " " + std::to_string(genre) + "=" + std::to_string(souligne->DonneCodeEtat()) +
                         (souligne->DonneDrapeaux() & Souligne::kMasque ? "m" : "") +
                         (souligne->DonneDrapeaux() & Souligne::kHorsModeCorrection ? "h" : "") + "t" +
                         std::to_string(souligne->DonneTraitement());
            e.soulignes.push_back(s);
        }
    e.marques = Collecte(ctrl);
    // Read last: reading the list rebuilds every visible list.
    LisListe(ctrl.noeudCourant, 0, e.liste);
    return e;
}

void Compare(Etat const &vu, Etat const &attendu, std::string const &etape)
{
    EXPECT_EQ(vu.texte, attendu.texte) << etape;
    EXPECT_EQ(vu.passages, attendu.passages) << etape;
    EXPECT_EQ(vu.surlignements, attendu.surlignements) << etape;
    EXPECT_EQ(vu.soulignes, attendu.soulignes) << etape;
    EXPECT_EQ(vu.marques, attendu.marques) << etape;
    EXPECT_EQ(vu.liste, attendu.liste) << etape;
}

// One correction of a text, from attach to the end of the display work.
struct Correction {
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;

    explicit Correction(std::u16string const &texte)
    {
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
    }
    ~Correction() { soutien_quorvel::DetruisCorrecteur(ctrl); }
    bool Attends() { return soutien_quorvel::AttendsFinAffichage(*ctrl); }
    void Choisis(Filtre const *prisme)
    {
        if (ctrl->prismeCourant != prisme)
            ctrl->ChoisisPrisme(false, prisme, false, false, false);
    }
    // One keystroke as the text view makes it: checked, made, noted.
    bool Tape(int debut, int fin, std::u16string const &texte)
    {
        UniChaine const tape{std::u16string_view(texte)};
        if (!ctrl->AccepteModificationFenetre(debut, fin, tape))
            return false;
        fenetre.RemplaceIntervalle(debut, fin, tape, true);
        ctrl->NoteModificationFenetre(debut, fin, tape);
        return true;
    }
};

enum class Genre { Prisme, Commande, Tape, Annule, Taire, Dictionnaire, Reglage };

// A step: a prism made current, or a command on the detection over a word
// (and over a second word, for a command on several elements) in the prism
// current then, or a word typed over, or the last change undone, or the
// alert over a word hidden from the menu, or the personal dictionaries
// changed, or an option of the free search turned over.
struct Pas {
    Genre genre;
    Filtre const *(*prisme)() = nullptr;
    std::u16string mot;
    std::u16string remplacement;
    eCommandesCorrecteur commande = cmdAucune;
    std::u16string autre;
    // False for what the fresh correction finds in the engine's profile and
    // settings already (a hidden alert, a dictionary, a prism setting).
    bool rejoue = true;
};

Filtre const *PrismeCorrection() { return CtrlCorrecteur::PrismeInitial(); }
Filtre const *Repetitions() { return Prisme::FiltreStyleRepetitions(); }
Filtre const *Typographie() { return Prisme::FiltreCorrTypo(); }

Pas VersPrisme(Filtre const *(*prisme)()) { return {Genre::Prisme, prisme, {}, {}}; }
Pas Ignore(std::u16string mot) { return {Genre::Commande, nullptr, std::move(mot), {}, cmdIgnorer}; }
Pas Corrige(std::u16string mot) { return {Genre::Commande, nullptr, std::move(mot), {}, cmdCorriger}; }
Pas Reactive(std::u16string mot) { return {Genre::Commande, nullptr, std::move(mot), {}, cmdReactiver}; }
// One command on the detections over two words, as a selection of two rows
// makes it: no refresh of every display follows it.
Pas IgnoreLesDeux(std::u16string mot, std::u16string autre)
{
    return {Genre::Commande, nullptr, std::move(mot), {}, cmdIgnorer, std::move(autre)};
}
Pas ReactiveLesDeux(std::u16string mot, std::u16string autre)
{
    return {Genre::Commande, nullptr, std::move(mot), {}, cmdReactiver, std::move(autre)};
}
Pas Tape(std::u16string mot, std::u16string par) { return {Genre::Tape, nullptr, std::move(mot), std::move(par)}; }
Pas Annule() { return {Genre::Annule, nullptr, {}, {}}; }
// The alert hidden through the profile's hidden-alerts document.
Pas Taire(std::u16string mot) { return {Genre::Taire, nullptr, std::move(mot), {}, cmdTaire, {}, false}; }
Pas DictionnairesChanges() { return {Genre::Dictionnaire, nullptr, {}, {}, cmdAucune, {}, false}; }
Pas ReglageDePrisme() { return {Genre::Reglage, nullptr, {}, {}, cmdAucune, {}, false}; }

bool AAlerteMasquee(std::vector<Pas> const &pas)
{
    return std::any_of(pas.begin(), pas.end(), [](Pas const &p) { return p.genre == Genre::Taire; });
}

// The first option of the free search: the process's, kept by the engine's
// context, so every correction of the test sees the value a step gave it.
InterfaceReglage *ReglageEssai()
{
    std::vector<InterfaceReglage *> const reglages =
        DonneReglagesPourFiltre(*MoteurCorrecteur::Contexte(), IdPrisme(ePrismeRechercheLibre));
    return reglages.empty() ? nullptr : reglages.front();
}

struct Cas {
    char const *nom;
    std::vector<Pas> pas;
};

void PrintTo(Cas const &cas, std::ostream *os) { *os << cas.nom; }

// Applies a step other than a prism change; false when its word is missing.
bool Applique(Correction &c, Pas const &pas)
{
    if (pas.genre == Genre::Tape) {
        std::u16string const texte = soutien_quorvel::TexteFenetre(c.fenetre);
        auto const p = texte.find(pas.mot);
        if (p == std::u16string::npos)
            return false;
        int const debut = static_cast<int>(p);
        // Deleted from the end, then typed a character at a time.
        for (int i = static_cast<int>(pas.mot.size()); i > 0; --i)
            if (!c.Tape(debut + i - 1, debut + i, u""))
                return false;
        for (std::size_t i = 0; i < pas.remplacement.size(); ++i)
            if (!c.Tape(debut + static_cast<int>(i), debut + static_cast<int>(i),
                        std::u16string(1, pas.remplacement[i])))
                return false;
        return c.Attends();
    }
    if (pas.genre == Genre::Annule) {
        if (c.fenetre.RienAAnnuler())
            return false;
        c.fenetre.Annule();
        return c.Attends();
    }
    if (pas.genre == Genre::Taire) {
        Detection *d = soutien_quorvel::DetectionSurMot(*c.ctrl, c.fenetre, pas.mot, cmdTaire);
        if (d == nullptr)
            return false;
        soutien_quorvel::RendsCourante(*c.ctrl, d);
        c.ctrl->MetsAJourCommandesPermises();
        if (!(c.ctrl->commandesPermises & cmdTaire))
            return false;
        c.ctrl->ExecuteCommande(cmdTaire, kOrigineMenuContextuel);
        return c.Attends();
    }
    if (pas.genre == Genre::Dictionnaire) {
        c.ctrl->TraiteChangementDicoPerso(true);
        return c.Attends();
    }
    if (pas.genre == Genre::Reglage) {
        InterfaceReglage *reglage = ReglageEssai();
        if (reglage == nullptr)
            return false;
        // The free search's options are boxes to tick.
        c.ctrl->AppliqueReglagePrisme(*reglage, reglage->DonneValeur() != 0 ? 0 : 1);
        return c.Attends();
    }
    eCommandesCorrecteur const commande = pas.commande;
    auto const trouve = [&c, commande](std::u16string const &mot) {
        Detection *d = soutien_quorvel::DetectionSurMot(*c.ctrl, c.fenetre, mot, commande);
        // A style detection (a repetition) of the current prism, whose range
        // starts with the word.
        std::u16string const texte = soutien_quorvel::TexteFenetre(c.fenetre);
        for (Affichage *a : c.ctrl->affichagesAffiches)
            for (Detection *style : a->DonneDetectionsStyle()) {
                int debut = 0, fin = 0;
                style->DonneBornesDansPhraseDetection(debut, fin);
                if (d == nullptr && debut >= 0 && fin > debut && fin <= static_cast<int>(texte.size()) &&
                    texte.compare(static_cast<std::size_t>(debut), mot.size(), mot) == 0 &&
                    style->PermetCommande(commande))
                    d = style;
            }
        return d;
    };
    std::vector<Affichage::ElementCommande> cibles;
    for (std::u16string const *mot : {&pas.mot, &pas.autre}) {
        if (mot->empty())
            continue;
        Detection *d = trouve(*mot);
        if (d == nullptr)
            return false;
        cibles.push_back({d, false});
    }
    c.ctrl->TraiteCommandeSurElements(kOrigineMenus, cibles, false, commande,
                                      cibles.size() > 1 ? kPorteePlusieurs : kPorteeUnCas);
    return c.Attends();
}

class ChangementsPrismes : public ::testing::TestWithParam<Cas> {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    void TearDown() override
    {
        // The profile and the settings are the process's: nothing a step gave
        // them outlives the test.
        if (document != nullptr && !document->Mots().empty())
            document->profil.ListeMotsTusModifiee({});
        document.reset();
        if (InterfaceReglage *reglage = ReglageEssai())
            reglage->MetsValeur(valeurReglage);
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        StockageReponse::LibereSingletons();
    }
    // A hidden-alerts document, for the cases that hide one.
    void PrepareAlertesMasquees()
    {
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        document = std::make_unique<DocumentMotsTusEssai>(MoteurCorrecteur::Contexte()->DonneProfil());
        ASSERT_TRUE(document->Mots().empty()) << "a word left silenced by another test";
    }

    std::unique_ptr<DocumentMotsTusEssai> document;
    int32_t valeurReglage = ReglageEssai() != nullptr ? ReglageEssai()->DonneValeur() : 0;
};

} // namespace

TEST_P(ChangementsPrismes, LaVueEstCelleDUneCorrectionNeuveDansLeMemePrisme)
{
    Cas const &cas = GetParam();
    if (AAlerteMasquee(cas.pas)) {
        ASSERT_NO_FATAL_FAILURE(PrepareAlertesMasquees());
    }
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Correction c(kTexte);
    ASSERT_TRUE(c.Attends());
    // The steps the fresh correction makes: the same commands in the same
    // prisms, and the typing, with no other prism change.
    std::vector<std::pair<Filtre const *, Pas>> faits;
    for (std::size_t i = 0; i < cas.pas.size(); ++i) {
        Pas const &pas = cas.pas[i];
        std::string const etape = std::string(cas.nom) + ", step " + std::to_string(i);
        if (pas.genre == Genre::Prisme) {
            c.Choisis(pas.prisme());
            ASSERT_TRUE(c.Attends()) << etape;
            // A change of view makes again only what hangs on the view: the
            // states, marks and list it leaves are those every display makes
            // when all of its states are made again.
            Etat const apresChangement = Releve(*c.ctrl, c.fenetre);
            c.ctrl->RafraichisTousLesAffichages();
            Etat refait = Releve(*c.ctrl, c.fenetre);
            refait.surlignements = apresChangement.surlignements;
            Compare(apresChangement, refait, etape + ", states made whole again");
        } else {
            ASSERT_TRUE(Applique(c, pas)) << etape << ": nothing to act on at " << Utf8(pas.mot);
            if (pas.rejoue)
                faits.emplace_back(c.ctrl->prismeCourant, pas);
        }
        // The ancestors' answers kept for all the displays mark what asking
        // each ancestor afresh marks.
        Intervalles gardes;
        {
            ElementLDD::StAncetresIgnoresMemorises ancetres;
            gardes = Collecte(*c.ctrl);
        }
        EXPECT_EQ(gardes, Collecte(*c.ctrl)) << etape;
        // The bounds a detection keeps are those its display measures now,
        // whatever edit, correction or new analysis came between.
        EXPECT_EQ(BornesPerimees(*c.ctrl), std::vector<std::string>{}) << etape;
    }
    Etat const vu = Releve(*c.ctrl, c.fenetre);

    Correction neuve(kTexte);
    ASSERT_TRUE(neuve.Attends());
    for (auto const &[prisme, pas] : faits) {
        neuve.Choisis(prisme);
        ASSERT_TRUE(neuve.Attends());
        ASSERT_TRUE(Applique(neuve, pas)) << "fresh correction: nothing to act on at " << Utf8(pas.mot);
    }
    neuve.Choisis(c.ctrl->prismeCourant);
    ASSERT_TRUE(neuve.Attends());
    Compare(vu, Releve(*neuve.ctrl, neuve.fenetre), cas.nom);
    // Only hiding an alert says something: the notice that it is hidden.
    for (auto const &alerte : crochet.Alertes())
        EXPECT_TRUE(AAlerteMasquee(cas.pas) && alerte.message == QStringLiteral("Alerte masquée"))
            << Utf8(alerte.message);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ChangementsPrismes,
    ::testing::Values(
        Cas{"aller_retour", {VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"trois_prismes", {VersPrisme(Typographie), VersPrisme(Repetitions), VersPrisme(Typographie)}},
        Cas{"ignore_puis_repetitions", {Ignore(u"arbers"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"corrige_seul", {Corrige(u"enfant")}},
        Cas{"corrige_puis_repetitions", {Corrige(u"enfant"), VersPrisme(Repetitions)}},
        Cas{"corrige_entre_deux",
            {VersPrisme(Repetitions), VersPrisme(PrismeCorrection), Corrige(u"enfant"), VersPrisme(Repetitions)}},
        Cas{"frappe_entre_deux",
            {VersPrisme(Repetitions), Tape(u"cahud", u"chaud"), VersPrisme(PrismeCorrection), VersPrisme(Repetitions),
             VersPrisme(PrismeCorrection)}},
        Cas{"tout_melange",
            {Ignore(u"cahud"), VersPrisme(Typographie), VersPrisme(Repetitions), Tape(u"arbers", u"arbres"),
             VersPrisme(PrismeCorrection), Corrige(u"enfant"), VersPrisme(Repetitions)}},
        // The ignored repetition loses its highlight at once, not at the
        // next prism change.
        Cas{"repetition_ignoree",
            {VersPrisme(Repetitions), Ignore(u"très"), VersPrisme(PrismeCorrection), VersPrisme(Repetitions)}},
        // Commands on several rows, reactivations and undoing are followed
        // by no refresh of every display: the next prism changes must see
        // the states they left.
        Cas{"deux_ignores_puis_prismes",
            {IgnoreLesDeux(u"arbers", u"cahud"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection),
             VersPrisme(Typographie), VersPrisme(PrismeCorrection)}},
        Cas{"ignores_reactives_entre_prismes",
            {IgnoreLesDeux(u"arbers", u"cahud"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection),
             ReactiveLesDeux(u"arbers", u"cahud"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"reactive_un_cas",
            {Ignore(u"arbers"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection), Reactive(u"arbers"),
             VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"correction_annulee_entre_prismes",
            {Corrige(u"enfant"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection), Annule(),
             VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"ignore_annule_entre_prismes",
            {VersPrisme(Repetitions), VersPrisme(PrismeCorrection), IgnoreLesDeux(u"arbers", u"cahud"), Annule(),
             VersPrisme(Typographie), VersPrisme(PrismeCorrection)}},
        // Typing inside a sentence with repetitions moves the repeated words
        // within it, then a correction re-measures another display: every
        // range follows.
        Cas{"frappe_dans_les_repetitions_puis_correction",
            {VersPrisme(Repetitions), Tape(u"vraiment", u"franchement"), VersPrisme(PrismeCorrection),
             Corrige(u"enfant"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection), VersPrisme(Repetitions)}},
        // Paths that change what the underlines are made from without a
        // command on a row of the list.
        Cas{"dictionnaires_changes_entre_prismes",
            {VersPrisme(Repetitions), DictionnairesChanges(), VersPrisme(PrismeCorrection), DictionnairesChanges(),
             VersPrisme(Typographie), VersPrisme(PrismeCorrection)}},
        Cas{"alerte_masquee_entre_prismes",
            {VersPrisme(Repetitions), Tape(u"cahud", u"le le chat"), VersPrisme(PrismeCorrection), Taire(u"le"),
             VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"reglage_de_prisme_entre_prismes",
            {VersPrisme(Repetitions), ReglageDePrisme(), VersPrisme(PrismeCorrection), ReglageDePrisme(),
             VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"repetitions_ignorees_ensemble",
            {VersPrisme(Repetitions), IgnoreLesDeux(u"très", u"beau"), VersPrisme(PrismeCorrection),
             VersPrisme(Repetitions)}}),
    [](::testing::TestParamInfo<Cas> const &info) { return std::string(info.param.nom); });

// Words typed over in the repetitions prism, in several places before any
// write-back, then the correction prism: the window and the document both
// hold every edit, and the view is that of a fresh correction of the text.
struct CasFrappes {
    char const *nom;
    std::vector<std::pair<std::u16string, std::u16string>> frappes;
    // False for keys the window makes before the controller hears of them,
    // as typing straight into the text view does: no check comes first.
    bool verifiees = true;
};

void PrintTo(CasFrappes const &cas, std::ostream *os) { *os << cas.nom; }

class FrappesAvantReport : public ::testing::TestWithParam<CasFrappes> {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    void TearDown() override
    {
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        StockageReponse::LibereSingletons();
    }
};

TEST_P(FrappesAvantReport, AucuneFrappeNeSePerd)
{
    CasFrappes const &cas = GetParam();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Correction c(kTexte);
    ASSERT_TRUE(c.Attends());
    c.Choisis(Repetitions());
    ASSERT_TRUE(c.Attends());
    std::u16string attendu = kTexte;
    for (auto const &[mot, par] : cas.frappes) {
        // Keystrokes with no wait between the words: the edit timer, which
        // would write the last edit back, has no time to fire.
        std::u16string const avant = soutien_quorvel::TexteFenetre(c.fenetre);
        auto const p = avant.find(mot);
        ASSERT_NE(p, std::u16string::npos) << cas.nom << ": no " << Utf8(mot);
        int const debut = static_cast<int>(p);
        auto const touche = [&c, &cas](int a, int b, std::u16string const &t) {
            if (cas.verifiees)
                return c.Tape(a, b, t);
            UniChaine const tape{std::u16string_view(t)};
            c.fenetre.RemplaceIntervalle(a, b, tape, true);
            c.ctrl->NoteModificationFenetre(a, b, tape);
            return true;
        };
        for (int i = static_cast<int>(mot.size()); i > 0; --i)
            ASSERT_TRUE(touche(debut + i - 1, debut + i, u"")) << cas.nom << ": cannot delete in " << Utf8(mot);
        for (std::size_t i = 0; i < par.size(); ++i)
            ASSERT_TRUE(touche(debut + static_cast<int>(i), debut + static_cast<int>(i), std::u16string(1, par[i])))
                << cas.nom << ": cannot type " << Utf8(par);
        attendu.replace(attendu.find(mot), mot.size(), par);
        EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(c.fenetre)), Utf8(attendu)) << cas.nom << ", typed " << Utf8(par);
    }
    c.Choisis(PrismeCorrection());
    ASSERT_TRUE(c.Attends());
    EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(c.fenetre)), Utf8(attendu)) << cas.nom << ": the window";
    EXPECT_EQ(Utf8(c.agent->Zone(0).Texte()), Utf8(attendu)) << cas.nom << ": the document";
    EXPECT_EQ(BornesPerimees(*c.ctrl), std::vector<std::string>{}) << cas.nom;
    Etat const vu = Releve(*c.ctrl, c.fenetre);
    Correction neuve(attendu);
    ASSERT_TRUE(neuve.Attends());
    Compare(vu, Releve(*neuve.ctrl, neuve.fenetre), cas.nom);
    for (auto const &alerte : crochet.Alertes())
        ADD_FAILURE() << cas.nom << ": " << Utf8(alerte.message);
}

INSTANTIATE_TEST_SUITE_P(
    Ordres, FrappesAvantReport,
    ::testing::Values(
        CasFrappes{"phrase_suivante_puis_precedente", {{u"vraiment", u"franchement"}, {u"la cour", u"la cour très"}}},
        CasFrappes{"phrase_precedente_puis_suivante", {{u"la cour", u"la cour très"}, {u"vraiment", u"franchement"}}},
        CasFrappes{"meme_phrase_deux_fois", {{u"demain", u"lundi"}, {u"vraiment", u"franchement"}}},
        CasFrappes{"phrases_eloignees", {{u"vraiment", u"franchement"}, {u"arbers", u"arbres"}}},
        // A sentence end typed over, after an edit in the next sentence.
        CasFrappes{"fin_de_phrase_effacee", {{u"vraiment", u"franchement"}, {u"cour. Il", u"cour et il"}}},
        CasFrappes{"non_verifiees_suivante_puis_precedente",
                   {{u"vraiment", u"franchement"}, {u"la cour", u"la cour très"}},
                   false},
        CasFrappes{"non_verifiees_precedente_puis_suivante",
                   {{u"la cour", u"la cour très"}, {u"vraiment", u"franchement"}},
                   false}),
    [](::testing::TestParamInfo<CasFrappes> const &info) { return std::string(info.param.nom); });

// The underlines' cases (all, to treat) of the correction views, counted
// afresh over the shown displays.
std::vector<std::array<int32_t, 2>> CasDesSoulignes(CtrlCorrecteur const &ctrl)
{
    sStats recompte;
    for (Affichage *a : ctrl.affichagesAffiches)
        if (a->EstAnalysee())
            a->IncrementeStats(recompte, true);
    std::vector<std::array<int32_t, 2>> cas;
    for (Filtre const *f : {Prisme::FiltreCorrLing(), Prisme::FiltreCorrTypo(), Prisme::FiltreCorrLangueEtTypographie()}) {
        CompteursFiltre const *c = recompte.compteursParFiltre.DonneValeur(f);
        cas.push_back({c != nullptr ? c->total : 0, c != nullptr ? c->aTraiter : 0});
    }
    return cas;
}

// After every step the totals equal a recount from zero.
class ComptesApresPrismes : public ChangementsPrismes {};

INSTANTIATE_TEST_SUITE_P(
    Sequences, ComptesApresPrismes,
    ::testing::Values(
        Cas{"aller_retour", {VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"ignore_puis_repetitions", {Ignore(u"arbers"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"corrige_seul", {Corrige(u"enfant")}},
        Cas{"frappe_entre_deux", {VersPrisme(Repetitions), Tape(u"cahud", u"chaud"), VersPrisme(PrismeCorrection)}},
        // The corrected word's underline state, made again by the change,
        // stays that of a corrected word: not one case more to treat.
        Cas{"corrige_puis_repetitions", {Corrige(u"enfant"), VersPrisme(Repetitions)}},
        Cas{"corrige_aller_retour", {Corrige(u"enfant"), VersPrisme(Typographie), VersPrisme(PrismeCorrection)}},
        Cas{"deux_ignores_puis_prismes",
            {IgnoreLesDeux(u"arbers", u"cahud"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}},
        Cas{"ignores_reactives_entre_prismes",
            {IgnoreLesDeux(u"arbers", u"cahud"), VersPrisme(Repetitions), ReactiveLesDeux(u"arbers", u"cahud"),
             VersPrisme(PrismeCorrection)}},
        Cas{"correction_annulee_entre_prismes",
            {Corrige(u"enfant"), VersPrisme(Repetitions), VersPrisme(PrismeCorrection), Annule(),
             VersPrisme(Repetitions), VersPrisme(PrismeCorrection)}}),
    [](::testing::TestParamInfo<Cas> const &info) { return std::string(info.param.nom); });

TEST_P(ComptesApresPrismes, LesComptesSontCeuxDUnRecompte)
{
    Cas const &cas = GetParam();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Correction c(kTexte);
    ASSERT_TRUE(c.Attends());
    // Typing outside the correction view is written back at the next prism
    // change, which analyses the sentence again.
    bool frappe = false;
    for (Pas const &pas : cas.pas) {
        if (pas.genre == Genre::Prisme) {
            // Otherwise a prism change treats nothing: the underlines' cases,
            // counted afresh, are the same before and after it.
            std::vector<std::array<int32_t, 2>> const avant = CasDesSoulignes(*c.ctrl);
            c.Choisis(pas.prisme());
            ASSERT_TRUE(c.Attends());
            if (!frappe) {
                EXPECT_EQ(CasDesSoulignes(*c.ctrl), avant) << cas.nom;
            }
        } else {
            ASSERT_TRUE(Applique(c, pas)) << Utf8(pas.mot);
            frappe = frappe || pas.genre == Genre::Tape;
        }
        soutien_quorvel::VerifieStatistiquesRecomptees(*c.ctrl, cas.nom);
    }
}

// A range detection that outlives changes of its sentence keeps its bounds
// only while they hold: a correction before the range lengthens the
// sentence's text, its undoing shortens it again, and prism changes between
// them move nothing. A correction or its undoing has the sentence analysed
// anew under a new display; the range follows it there, over the same words,
// as the prism makes its detections again.
TEST_F(ChangementsPrismes, LesBornesGardeesSuiventLaPhrase)
{
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Correction c(kTexte);
    ASSERT_TRUE(c.Attends());
    ASSERT_NE(soutien_quorvel::DetectionSurMot(*c.ctrl, c.fenetre, u"enfant", cmdCorriger), nullptr);
    // "la cour", after the word the correction lengthens.
    Affichage *a = nullptr;
    std::optional<DetectionIntervalle> garde;
    auto const suis = [&](std::string const &etape) {
        std::u16string const texte = soutien_quorvel::TexteFenetre(c.fenetre);
        std::size_t const position = texte.find(u"la cour");
        Affichage *ici = position == std::u16string::npos
                             ? nullptr
                             : c.ctrl->DonneAffichagePourPosition(static_cast<int>(position), false, nullptr);
        if (ici == nullptr) {
            ADD_FAILURE() << etape << ": no display holds the range";
            return false;
        }
        if (ici == a && garde.has_value())
            return true;
        // The display that held the range went with its sentence's old
        // analysis; the detection held on it goes too.
        garde.reset();
        a = ici;
        int const la = a->NoJetonPourPosition(static_cast<int>(position));
        int const cour = a->NoJetonPourPosition(static_cast<int>(position) + 3);
        EXPECT_GE(la, 0) << etape;
        EXPECT_GE(cour, la) << etape;
        if (la < 0 || cour < la)
            return false;
        garde.emplace(a, la, cour, Repetitions(), nullptr);
        return true;
    };
    auto const verifie = [&](std::string const &etape) {
        if (!suis(etape))
            return std::make_pair(-1, -1);
        int debut = 0, fin = 0, debutFrais = 0, finFrais = 0;
        garde->DonneBornesDansPhraseDetection(debut, fin);
        a->DonneBornesJetons(garde->DonneDebut(), garde->DonneFin(), debutFrais, finFrais);
        EXPECT_EQ(std::make_pair(debut, fin), std::make_pair(debutFrais, finFrais)) << etape;
        EXPECT_LT(debut, fin) << etape;
        return std::make_pair(debut, fin);
    };
    auto const avant = verifie("measured first");
    ASSERT_TRUE(Applique(c, Corrige(u"enfant")));
    auto const corrige = verifie("after the correction");
    EXPECT_NE(corrige, avant) << "the correction moves the words after it";
    // A prism change keeps the display: the range held on it stays.
    Affichage const *apresCorrection = a;
    c.Choisis(Repetitions());
    ASSERT_TRUE(c.Attends());
    verifie("repetitions prism");
    c.Choisis(PrismeCorrection());
    ASSERT_TRUE(c.Attends());
    EXPECT_EQ(verifie("correction prism"), corrige);
    EXPECT_EQ(a, apresCorrection) << "a prism change made the sentence's display again";
    ASSERT_TRUE(Applique(c, Annule()));
    EXPECT_EQ(verifie("after the undo"), avant);
}

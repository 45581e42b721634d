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
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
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

enum class Genre { Prisme, Commande, Tape, Annule };

// A step: a prism made current, or a command on the detection over a word
// (and over a second word, for a command on several elements) in the prism
// current then, or a word typed over, or the last change undone.
struct Pas {
    Genre genre;
    Filtre const *(*prisme)() = nullptr;
    std::u16string mot;
    std::u16string remplacement;
    eCommandesCorrecteur commande = cmdAucune;
    std::u16string autre;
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
    void TearDown() override { StockageReponse::LibereSingletons(); }
};

} // namespace

TEST_P(ChangementsPrismes, LaVueEstCelleDUneCorrectionNeuveDansLeMemePrisme)
{
    Cas const &cas = GetParam();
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
    EXPECT_TRUE(crochet.Alertes().empty());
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
        Cas{"repetitions_ignorees_ensemble",
            {VersPrisme(Repetitions), IgnoreLesDeux(u"très", u"beau"), VersPrisme(PrismeCorrection),
             VersPrisme(Repetitions)}}),
    [](::testing::TestParamInfo<Cas> const &info) { return std::string(info.param.nom); });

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

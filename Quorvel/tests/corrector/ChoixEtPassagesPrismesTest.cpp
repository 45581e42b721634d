// What follows a choice in the prism panes, end to end on the staged French
// and English modules with the engine's threads, the recording window and the
// test agent: the words and etymology options with the rows they select, the
// delayed window update a choice of words asks while updates are grouped, the
// quotations prism's passages from a document's quotation-mark pairs and their
// rebuild on a prism change, the prism tables recounted alone, and two faults
// of the analysis cycle (an empty document that never ended its analysis, the
// paragraphs lost by a restart).

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/ComptesStatsEssai.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Nouns that come back ("jardin", "maison", "enfant").
std::u16string const kTexteMots = u"Le jardin de la maison est grand. Les enfants jouent dans le jardin. "
                                  u"La maison donne sur le jardin et la forêt. Un enfant court vers la maison.";

// A quotation that opens in the first sentence and closes in the second.
std::u16string const kTexteCitation = u"Il a dit : « Nous partirons demain matin. Le train est à huit heures. » "
                                      u"Puis il est sorti.";

// Three paragraphs of one sentence each.
std::u16string const kTexteParagraphes = u"Le chat dort sur le tapis.\n\nLe chien aboie dans le jardin.\n\n"
                                         u"Les enfants jouent dehors.";

class ChoixEtPassages : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    int Position(std::u16string const &mot) const
    {
        std::size_t const p = soutien_quorvel::TexteFenetre(fenetre).find(mot);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

    int NbLignesJournal(QString const &ligne) const { return static_cast<int>(fenetre.Journal().count(ligne)); }

    // The counts of the shown displays made again from zero.
    soutien_quorvel::ComptesStats Recompte() const
    {
        sStats recompte;
        for (Affichage *a : ctrl->affichagesAffiches)
            if (a->EstAnalysee())
                a->IncrementeStats(recompte, true);
        return soutien_quorvel::LisComptes(recompte, true);
    }

};

// ---- The analysis cycle ----

// A document without sentence gets no delivery from the engine: its display
// work is done as soon as it is attached (it used to wait forever).
TEST_F(ChoixEtPassages, UnDocumentVideTermineSonAnalyse)
{
    for (std::u16string const &texte : {std::u16string(), std::u16string(u" \n ")}) {
        SCOPED_TRACE(QString::fromStdU16String(texte).toStdString());
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        EXPECT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl, 5000));
        EXPECT_TRUE(ctrl->analyseTerminee);
        soutien_quorvel::DetruisCorrecteur(ctrl);
    }
}

// A restart takes every display back for a new analysis; its paragraphs stay
// in the totals once the analysis is in again (one went missing).
TEST_F(ChoixEtPassages, LesParagraphesSurviventAUneRelance)
{
    Ouvre({kTexteParagraphes});
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 3u);
    EXPECT_EQ(ctrl->statsTotales.nbParagraphes, 3);
    struct Cas {
        char const *nom;
        std::function<void()> relance;
    };
    std::vector<Cas> const cas = {
        {"relance", [this] { ctrl->RelanceAnalyse(0); }},
        {"relance en réaffichant tout", [this] { ctrl->RelanceAnalyse(0x4); }},
        // The sentences come back without tokens until read again.
        {"langue forcée", [this] { ctrl->ExecuteCommande(cmdForcerLangueTexte | cmdLangueAnglais, kOrigineMenus); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.relance();
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        EXPECT_EQ(ctrl->statsTotales.nbParagraphes, 3);
        EXPECT_EQ(soutien_quorvel::LisComptes(ctrl->statsTotales, true), Recompte());
    }
}

// ---- The prism tables recounted alone ----

// Only the prism tables are counted again: the sentence counts stay as they
// are, and the tables equal a full recount's.
TEST_F(ChoixEtPassages, LeRecompteDesPrismesGardeLesAutresComptes)
{
    Ouvre({kTexteMots});
    for (Filtre const *prisme : {Prisme::FiltreMots(), Prisme::FiltreStyleRepetitions(), Prisme::FiltreEtymologie()}) {
        ASSERT_NE(prisme, nullptr);
        SCOPED_TRACE(QString(UniChaine(prisme->ChaineBrute())).toStdString());
        ctrl->ChoisisPrisme(false, prisme, false, false, false);
        ctrl->statsTotales.nbParagraphes = 41;
        ctrl->RecalculeStatistiquesPrismes();
        EXPECT_EQ(ctrl->statsTotales.nbParagraphes, 41) << "no prism changes the paragraphs";
        auto const mots = ctrl->statsTotales.motsPrismeMots.Taille();
        soutien_quorvel::ComptesStats const seul = soutien_quorvel::LisComptes(ctrl->statsTotales, true);
        ctrl->RecalculeStatistiques();
        soutien_quorvel::ComptesStats complet = soutien_quorvel::LisComptes(ctrl->statsTotales, true);
        complet.paragraphes = 41;
        EXPECT_EQ(seul, complet);
        EXPECT_EQ(ctrl->statsTotales.motsPrismeMots.Taille(), mots);
        if (prisme == Prisme::FiltreMots()) {
            EXPECT_GT(mots, 0u) << "the words prism counts its words";
        }
    }
}

// ---- Words and origins chosen ----

TEST_F(ChoixEtPassages, LOptionDesMotsChoisitSonPremierMot)
{
    Ouvre({kTexteMots});
    ctrl->MetsOptionPrismeMots(3);
    EXPECT_EQ(ctrl->modePrismeMots, 3);
    ASSERT_EQ(ctrl->prismeCourant, Prisme::FiltreMots());
    // No word chosen: the list's first row, a word.
    auto const *premier = dynamic_cast<NoeudPrismeMots const *>(fenetre.DernierElementMontre());
    ASSERT_NE(premier, nullptr);

    sMotPourPrismeMots const jardin = Mot(u"jardin");
    ASSERT_FALSE(jardin.EstNul());
    ctrl->PrendsMotsChoisis({jardin, sMotPourPrismeMots()});
    auto const *choisi = dynamic_cast<NoeudPrismeMots const *>(fenetre.DernierElementMontre());
    ASSERT_NE(choisi, nullptr);
    EXPECT_TRUE(*choisi->DonneMotPrismeMots() == jardin) << "the chosen word's row";

    // The option again: the prism stays, the chosen word's row is selected.
    ctrl->MetsOptionPrismeMots(7);
    EXPECT_EQ(ctrl->modePrismeMots, 7);
    choisi = dynamic_cast<NoeudPrismeMots const *>(fenetre.DernierElementMontre());
    ASSERT_NE(choisi, nullptr);
    EXPECT_TRUE(*choisi->DonneMotPrismeMots() == jardin);
}

// The staged dictionaries carry no etymologies: the option is stored and the
// prism made current, and with no origin row nothing is selected.
TEST_F(ChoixEtPassages, LOptionDeLEtymologieRendLePrismeCourant)
{
    Ouvre({kTexteMots});
    for (int valeur : {2, 0}) {
        SCOPED_TRACE(valeur);
        fenetre.ViderJournal();
        ctrl->MetsOptionEtymologie(valeur);
        EXPECT_EQ(ctrl->optionEtymologie, valeur);
        ASSERT_EQ(ctrl->prismeCourant, Prisme::FiltreEtymologie());
        EXPECT_EQ(ctrl->noeudCourant, ctrl->DonneNoeudPrisme(Prisme::FiltreEtymologie(), eLangue::Invalide));
        EXPECT_TRUE(ctrl->noeudsLanguesEtymo.empty());
        EXPECT_EQ(fenetre.DernierElementMontre(), nullptr);
    }
}

// A choice of words in the list asks the window for a delayed update only
// while updates are grouped.
TEST_F(ChoixEtPassages, UnChoixDeMotsDemandeUneMiseAJourDiffereeEnGroupe)
{
    Ouvre({kTexteMots});
    ctrl->ChoisisPrisme(false, Prisme::FiltreMots(), false, false, false);
    std::vector<NoeudPrismeMots *> noeuds;
    for (auto const &[hache, memes] : ctrl->noeudsMots)
        noeuds.insert(noeuds.end(), memes.begin(), memes.end());
    ASSERT_GE(noeuds.size(), 2u);
    QString const ligne = QStringLiteral("DemandeMiseAJourDifferee");
    struct Cas {
        char const *nom;
        bool groupee;
        std::vector<ElementLDD *> choix;
        bool demande;
    };
    std::vector<Cas> const cas = {
        {"hors groupe", false, {noeuds[0]}, false},
        {"en groupe", true, {noeuds[1]}, true},
        {"le même choix en groupe", true, {noeuds[1]}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre.ViderJournal();
        ctrl->miseAJourGroupee = c.groupee;
        ctrl->MotsChoisisDansListe(c.choix);
        ctrl->miseAJourGroupee = false;
        EXPECT_EQ(NbLignesJournal(ligne) > 0, c.demande);
        EXPECT_EQ(CtrlCorrecteur::niveauActualisationStats, 0);
    }
    EXPECT_TRUE(ctrl->ContientMot(*noeuds[1]->DonneMotPrismeMots()));
    EXPECT_FALSE(ctrl->ContientMot(*noeuds[0]->DonneMotPrismeMots()));
}

// ---- Quotations ----

TEST_F(ChoixEtPassages, LesGuillemetsDuDocumentFontUnPassage)
{
    Ouvre({kTexteCitation});
    ASSERT_GE(ctrl->affichagesAffiches.Taille(), 2u);
    Affichage *premier = ctrl->affichagesAffiches[0];
    Affichage *second = ctrl->affichagesAffiches[1];
    int const ouvrant = Position(u"«");
    int const fermant = Position(u"»");
    ASSERT_GE(ouvrant, 0);
    ASSERT_GT(fermant, ouvrant);
    int const document = premier->DonneIndexZone();

    // No pairs for the document: nothing.
    ctrl->AjouteGuillemetsAffichage(premier, true);
    EXPECT_TRUE(ctrl->detectionsMultiphrases.empty());

    // One good pair among damaged ones: reversed, on words, past the text,
    // negative, empty.
    ctrl->guillemetsParDocument[document] = {{fermant, ouvrant}, {Position(u"dit"), Position(u"Puis")},
                                             {ouvrant, 1 << 30}, {-5, fermant}, {ouvrant, ouvrant},
                                             {ouvrant, fermant}};
    ctrl->AjouteGuillemetsAffichage(nullptr, true);
    EXPECT_TRUE(ctrl->detectionsMultiphrases.empty());
    ctrl->AjouteGuillemetsAffichage(premier, false);
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    DetectionIntervalleMultiphrase *passage = ctrl->detectionsMultiphrases.begin()->get();
    EXPECT_EQ(passage->DonneFiltreDetection(), Prisme::FiltreEntreGuillemets());
    EXPECT_EQ(passage->DonneAffichage(), premier);
    EXPECT_EQ(passage->DonneAffichageFin(), second);
    int debut = 0, fin = 0;
    passage->DonneBornesDansPhraseDetection(debut, fin);
    EXPECT_EQ(debut, ouvrant);
    EXPECT_EQ(fin, fermant + 1);

    // The closing display: nothing opens in it, unless asked from its start,
    // and then the same passage keeps its row.
    ctrl->AjouteGuillemetsAffichage(second, false);
    EXPECT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    ctrl->AjouteGuillemetsAffichage(second, true);
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    EXPECT_EQ(ctrl->detectionsMultiphrases.begin()->get(), passage);
}

// The document's pairs come from its quotation marks as the analysis reads
// them: nested kinds, straight quotes, a quotation over two paragraphs, and
// marks that answer nothing.
TEST_F(ChoixEtPassages, LesPairesDeGuillemetsViennentDesSignesDuTexte)
{
    struct Signe {
        char16_t const *texte;
        int rang; // the rang-th occurrence in the window's text, from 0
    };
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::pair<Signe, Signe>> paires;
    };
    std::vector<Cas> const cas = {
        {"français", u"Il a dit : « Nous partirons demain. » Puis il est sorti.", {{{u"«", 0}, {u"»", 0}}}},
        {"imbriqués", u"Elle a écrit : « Il m’a dit “ viens ” hier. » Puis rien.",
         {{{u"«", 0}, {u"»", 0}}, {{u"“", 0}, {u"”", 0}}}},
        {"droits", u"Il a dit \"oui\" puis \"non\" hier.", {{{u"\"", 0}, {u"\"", 1}}, {{u"\"", 2}, {u"\"", 3}}}},
        {"deux paragraphes", u"Il écrit : « Première partie.\n\nSeconde partie. » Fin.", {{{u"«", 0}, {u"»", 0}}}},
        {"jamais fermé", u"Il a dit : « Nous partirons demain. Puis il est sorti.", {}},
        {"fermant sans ouvrant", u"Il a dit » oui. Elle dit « non » enfin.", {{{u"«", 0}, {u"»", 1}}}},
        {"ouvrant intérieur perdu", u"Il dit « elle a crié “ non » et partit.", {{{u"«", 0}, {u"»", 0}}}},
    };
    Filtre const *guillemets = Prisme::FiltreEntreGuillemets();
    ASSERT_NE(guillemets, nullptr);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre({c.texte});
        std::u16string const texte = soutien_quorvel::TexteFenetre(fenetre);
        auto const position = [&texte](Signe const &s) {
            std::size_t p = texte.find(s.texte);
            for (int i = 0; i < s.rang && p != std::u16string::npos; ++i)
                p = texte.find(s.texte, p + 1);
            return p == std::u16string::npos ? -1 : static_cast<int32_t>(p);
        };
        std::vector<std::pair<int32_t, int32_t>> attendues;
        for (auto const &[ouvrant, fermant] : c.paires)
            attendues.emplace_back(position(ouvrant), position(fermant));
        std::sort(attendues.begin(), attendues.end());
        ctrl->ChoisisPrisme(false, guillemets, false, false, false);
        ASSERT_GE(ctrl->affichagesAffiches.Taille(), 1u);
        int const document = ctrl->affichagesAffiches[0]->DonneIndexZone();
        auto const trouvees = ctrl->guillemetsParDocument.find(document);
        if (attendues.empty()) {
            EXPECT_EQ(trouvees, ctrl->guillemetsParDocument.end());
            EXPECT_TRUE(ctrl->detectionsMultiphrases.empty());
        } else {
            ASSERT_NE(trouvees, ctrl->guillemetsParDocument.end());
            EXPECT_EQ(trouvees->second, attendues);
            EXPECT_EQ(ctrl->detectionsMultiphrases.size(), attendues.size());
        }
        soutien_quorvel::DetruisCorrecteur(ctrl);
        ctrl = nullptr;
    }
}

// A change to the quotations prism finds the passages again, but not while a
// document switch holds the rebuild.
TEST_F(ChoixEtPassages, LeChangementDePrismeRefaitLesPassagesDeGuillemets)
{
    Ouvre({kTexteCitation});
    Filtre const *guillemets = Prisme::FiltreEntreGuillemets();
    ASSERT_NE(guillemets, nullptr);
    ctrl->guillemetsParDocument[ctrl->affichagesAffiches[0]->DonneIndexZone()] = {
        {Position(u"«"), Position(u"»")}};
    ctrl->ChoisisPrisme(false, Prisme::FiltreStyleRepetitions(), false, false, false);
    EXPECT_TRUE(ctrl->detectionsMultiphrases.empty()) << "another prism makes no quotation";

    ctrl->marqueChangementDocument.store(1);
    ctrl->ReconstruisMarquesPrisme();
    ctrl->marqueChangementDocument.store(0);
    EXPECT_TRUE(ctrl->detectionsMultiphrases.empty()) << "held during a document switch";

    ctrl->ChoisisPrisme(false, guillemets, false, false, false);
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    DetectionIntervalleMultiphrase *passage = ctrl->detectionsMultiphrases.begin()->get();
    EXPECT_NE(passage->DonneParent(), nullptr) << "filed under its prism";
    ctrl->RappliquePrismeCourant();
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    EXPECT_EQ(ctrl->detectionsMultiphrases.begin()->get(), passage);
}

// ---- Stale passages ----

namespace {

// The quotations prism's passages as bounds in the window's text, and the
// window's highlights, in comparable form.
struct VuePassages {
    std::u16string texte;
    std::vector<std::pair<int, int>> passages;
    std::vector<std::pair<int, int>> surlignements;
};

VuePassages LisPassages(CtrlCorrecteur const &ctrl, FenCorrecteurEnregistreuse const &fenetre)
{
    VuePassages vue;
    vue.texte = soutien_quorvel::TexteFenetre(fenetre);
    for (auto const &passage : ctrl.detectionsMultiphrases) {
        int debut = 0, fin = 0;
        passage->DonneBornesDansPhraseDetection(debut, fin);
        vue.passages.emplace_back(debut, fin);
        // A passage kept must lie on analysed displays of the controller.
        EXPECT_TRUE(passage->DonneAffichage() != nullptr && passage->DonneAffichage()->EstAnalysee());
        EXPECT_TRUE(passage->DonneAffichageFin() != nullptr && passage->DonneAffichageFin()->EstAnalysee());
    }
    for (auto const &s : fenetre.Surlignements())
        vue.surlignements.emplace_back(s.debut, s.fin);
    std::sort(vue.surlignements.begin(), vue.surlignements.end());
    return vue;
}

} // namespace

// An edit of a quotation's sentences, in the quotations prism or in another
// one: the passages and highlights then equal those of a fresh correction of
// the edited text. The stale passage used to stay, on tokens that were no
// longer its marks (and after its closing sentence was deleted, on nothing).
TEST_F(ChoixEtPassages, UnPassageDontLesPhrasesChangentEstRefait)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string repere; // where the edit starts
        int effaces;           // characters deleted from there
        std::u16string tape;   // then typed
        bool dansLePrisme;     // edited while the quotations prism is current
    };
    std::u16string const sansFermant =
        u"Il a dit : « Nous partirons demain matin. Le train est à huit heures. Puis il est sorti.";
    std::vector<Cas> const cas = {
        {"mot changé dans la citation", kTexteCitation, u"demain", 6, u"bientôt", true},
        {"guillemet fermant effacé", kTexteCitation, u"»", 1, u"", true},
        {"phrase du fermant effacée", kTexteCitation, u"Le train", 30, u"", true},
        {"guillemet fermant ajouté", sansFermant, u"Puis", 0, u"» ", true},
        {"guillemet ouvrant effacé", kTexteCitation, u"«", 1, u"", true},
        {"fermant effacé dans un autre prisme", kTexteCitation, u"»", 1, u"", false},
        {"phrase effacée dans un autre prisme", kTexteCitation, u"Le train", 30, u"", false},
    };
    Filtre const *guillemets = Prisme::FiltreEntreGuillemets();
    ASSERT_NE(guillemets, nullptr);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::size_t const repere = c.texte.find(c.repere);
        ASSERT_NE(repere, std::u16string::npos);
        std::u16string edite = c.texte;
        edite.replace(repere, static_cast<std::size_t>(c.effaces), c.tape);

        // What a correction of the edited text shows.
        Ouvre({edite});
        ctrl->ChoisisPrisme(false, guillemets, false, false, false);
        VuePassages const attendue = LisPassages(*ctrl, fenetre);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        ctrl = nullptr;

        Ouvre({c.texte});
        ctrl->ChoisisPrisme(false, guillemets, false, false, false);
        ASSERT_EQ(ctrl->detectionsMultiphrases.size(), c.texte == kTexteCitation ? 1u : 0u);
        if (!c.dansLePrisme)
            ctrl->ChoisisPrisme(false, Prisme::FiltreStyleRepetitions(), false, false, false);
        int const debut = Position(c.repere);
        ASSERT_GE(debut, 0);
        UniChaine const tape{std::u16string_view(c.tape)};
        ASSERT_TRUE(ctrl->AccepteModificationFenetre(debut, debut + c.effaces, tape));
        fenetre.RemplaceIntervalle(debut, debut + c.effaces, tape, true);
        ctrl->NoteModificationFenetre(debut, debut + c.effaces, tape);
        ctrl->ReporteModificationEnAttente();
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_EQ(soutien_quorvel::TexteFenetre(fenetre), attendue.texte);
        if (!c.dansLePrisme) {
            // Nothing of the old quotation may wait for the prism on tokens
            // that are no longer its marks.
            for (auto const &passage : ctrl->detectionsMultiphrases) {
                int d = 0, f = 0;
                passage->DonneBornesDansPhraseDetection(d, f);
                std::u16string const texte = soutien_quorvel::TexteFenetre(fenetre);
                ASSERT_TRUE(d >= 0 && f > d && static_cast<std::size_t>(f) <= texte.size());
                EXPECT_EQ(texte[static_cast<std::size_t>(d)], u'«');
                EXPECT_EQ(texte[static_cast<std::size_t>(f - 1)], u'»');
            }
            ctrl->ChoisisPrisme(false, guillemets, false, false, false);
        }
        VuePassages const vue = LisPassages(*ctrl, fenetre);
        EXPECT_EQ(vue.passages, attendue.passages);
        EXPECT_EQ(vue.surlignements, attendue.surlignements);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        ctrl = nullptr;
    }
}

// ---- Clearing the selection ----

TEST_F(ChoixEtPassages, EffacerLaSelectionOublieLaDetectionEtLeTexte)
{
    Ouvre({kTexteMots});
    ctrl->ChoisisPrisme(true, Prisme::FiltreStyleRepetitions(), false, false, false);
    ctrl->elementCourant = 0;
    ctrl->selectionLibre = true;
    fenetre.ViderJournal();
    ctrl->EffaceSelection();
    EXPECT_EQ(ctrl->elementCourant, -1);
    EXPECT_FALSE(ctrl->selectionLibre);
    EXPECT_FALSE(ctrl->detectionCourante);
    EXPECT_GT(NbLignesJournal(QStringLiteral("DeselectionneTexte")), 0);
}

} // namespace

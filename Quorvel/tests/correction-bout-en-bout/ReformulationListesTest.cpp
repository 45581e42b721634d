// A user switches a letter's corrector window to rephrasing: the panes list
// shows the rephrasing panes, and the answers of the rephrasing service (a
// scripted service behind the corrector's own rephrasing controller) for the
// sentences in view become rows of the list beside the text: one row per
// rephrased sentence, its difference rows under it. Each rephrasing pane has
// its own list;
// pointing at a difference opens the rephrasing bubble, whose copy command
// takes the proposal; closing the tab leaves no row behind.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/correction-zone/DArbrePrismeModele.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/ServiceReformulationScripte.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/DLabelClickable.h"
#include "libparlance/prisms/Prisme.h"

using namespace essais_correction;
using soutien_quorvel::ServiceReformulationScripte;

namespace {

QString const kPhrases = QStringLiteral("Le jardin est très beau au printemps. Merci encore pour votre aide précieuse.");
QString const kProposition =
    QStringLiteral("Le jardin est magnifique au printemps. Merci encore pour votre précieuse aide.");

std::string Utf8(QString const &s) { return s.toStdString(); }

// The service of these tests: each of the two sentences rewritten (the blanks
// after it kept), nothing for the letter's other sentences.
ServiceReformulationScripte::Reponse Reecris(UniChaine const &texte, int)
{
    ServiceReformulationScripte::Reponse r;
    QString const t = texte;
    QString const coeur = t.trimmed();
    QString const suite = t.mid(t.indexOf(coeur) + coeur.size());
    QStringList const avant = kPhrases.split(QStringLiteral(". "));
    QStringList const apres = kProposition.split(QStringLiteral(". "));
    for (int i = 0; i < avant.size(); ++i) {
        QString const a = i + 1 < avant.size() ? avant[i] + u'.' : avant[i];
        QString const p = i + 1 < apres.size() ? apres[i] + u'.' : apres[i];
        if (coeur == a)
            r.candidats.push_back({nbk::ChaineN((p + suite).toStdU16String()), 0.9});
    }
    return r;
}

class ReformulationListesBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
    }
    void TearDown() override { ProgrammeEnProcessus::FermeTout(); }

    ZoneCorrection *OuvreLettre()
    {
        QString const cible = dossier.filePath(QStringLiteral("lettre.txt"));
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(Donnees(QStringLiteral("lettre.txt")), cible));
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
        ExecuteLigne({cible});
        ZoneCorrection *trouvee = nullptr;
        bool const ok = AttendsQue([&] {
            for (FenCorrecteur *f : FenetresCorrecteur())
                if (TexteurDocumentLocal *doc = DocumentLocal(f->DonneZoneCourante());
                    doc != nullptr && QString(doc->DonneNomDocument()) == QStringLiteral("lettre.txt")) {
                    trouvee = f->DonneZoneCourante();
                    return true;
                }
            return false;
        });
        return ok && AttendsAnalyse(trouvee) ? trouvee : nullptr;
    }

    QTemporaryDir dossier;
};

// The panes the list shows, by their prisms.
std::vector<Filtre const *> Volets(ZoneCorrection *zone)
{
    std::vector<Filtre const *> prismes;
    QAbstractItemModel *modele = zone->DonneListePanneaux()->model();
    for (int r = 0; modele != nullptr && r < modele->rowCount(); ++r)
        if (EntreePrisme *e = DArbrePrismeModele::EntreeDe(modele->index(r, 0)))
            prismes.push_back(e->prisme);
    return prismes;
}

// The pane of that prism chosen (the prisms menu's way), once the panes
// list offers it.
bool ChoisisVolet(ZoneCorrection *zone, Filtre const *prisme)
{
    std::vector<Filtre const *> const volets = Volets(zone);
    if (std::find(volets.begin(), volets.end(), prisme) == volets.end())
        return false;
    zone->SelectionnePrisme(prisme);
    return AttendsQue([&] { return zone->DonneCtrlCorrecteur()->prismeCourant == prisme; });
}

// The rows of the detections list as the user reads them, every row open:
// its element and its text as the list's accessible text reads it.
struct Ligne {
    QModelIndex index;
    ElementLDD *element;
    QString texte;
};

std::vector<Ligne> LignesListe(ZoneCorrection *zone)
{
    std::vector<Ligne> lignes;
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->expandAll();
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
        ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
        lignes.push_back({i, e, liste->model()->data(i, Qt::AccessibleTextRole).toString()});
    }
    return lignes;
}

TEST_F(ReformulationListesBoutEnBout, LesReponsesDevienentDesLignesDeLaListe)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    FenCorrecteur *fenetre = FenetresCorrecteur().front();

    // The corrector's own rephrasing controller, on the scripted service.
    auto service = std::make_shared<ServiceReformulationScripte>(&Reecris);
    std::weak_ptr<CtrlReformulation> suivi = soutien_quorvel::InstalleReformulation(*ctrl, service);

    // "Reformulation" in the window's mode switch.
    Filtre const *avant = ctrl->prismeCourant;
    QAbstractButton *bouton = fenetre->DonneControleMode()->DonneBouton(QVariant(FenCorrecteur::kModeReformulation));
    ASSERT_NE(bouton, nullptr);
    QTest::mouseClick(bouton, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return ctrl->EstPrismeReformulation(); }));
    std::vector<Filtre const *> const volets = Volets(zone);
    EXPECT_EQ(volets, (std::vector<Filtre const *>{Prisme::FiltreReformulationReecrire(),
                                                    Prisme::FiltreReformulationRetoucher(),
                                                    Prisme::FiltreReformulationEpiceniser(),
                                                    Prisme::FiltreReformulationModerer(),
                                                    Prisme::FiltreReformulationRaccourcir()}));
    InterfaceReformulationQt *vueReformulation = zone->DonneInterfaceReformulation();
    ASSERT_NE(vueReformulation, nullptr);
    EXPECT_EQ(ctrl->reformulation->DonneInterface(), vueReformulation);
    EXPECT_EQ(zone->DonneInterfaceReformulation(), vueReformulation) << "one view per zone";

    // The sentences in view asked by themselves and answered.
    ASSERT_TRUE(AttendsQue([&] {
        std::vector<Ligne> const l = LignesListe(zone);
        return std::count_if(l.begin(), l.end(), [](Ligne const &x) {
                   auto const [phrase, difference] = ConvertisEnElementReformulation(x.element);
                   return phrase != nullptr && difference == nullptr;
               }) == 2;
    })) << "the rows of the two sentences: " << [&] {
        QStringList t;
        for (Ligne const &l : LignesListe(zone))
            t << l.texte;
        for (InformationPourRequete const &d : service->Demandes())
            t << QStringLiteral("asked: ") + QString(d.texte);
        return Utf8(t.join(QStringLiteral(" | ")));
    }();
    EXPECT_TRUE(soutien_quorvel::AttendsReformulations(*ctrl->reformulation, *service));

    // One row per sentence with its proposal's first change, its differences
    // under it.
    std::vector<Ligne> lignes = LignesListe(zone);
    ASSERT_FALSE(lignes.empty());
    std::vector<ElementReformulationPhraseOriginale *> phrases;
    std::vector<ElementReformulationDifference *> differences;
    for (Ligne const &l : lignes) {
        auto const [phrase, difference] = ConvertisEnElementReformulation(l.element);
        if (difference != nullptr) {
            ASSERT_FALSE(phrases.empty());
            EXPECT_EQ(difference->DonnePhrase(), phrases.back());
            auto const [o, p] = difference->DonneDifference()->DonneTextes();
            QString const ancien = QString(o).isEmpty() ? QStringLiteral("―") : QString(o);
            QString const nouveau = QString(p).isEmpty() ? QStringLiteral("―") : QString(p);
            EXPECT_TRUE(l.texte.startsWith(ancien + QString(AccessibiliteQt::kPoint) + nouveau)) << Utf8(l.texte);
            differences.push_back(difference);
        } else if (phrase != nullptr) {
            phrases.push_back(phrase);
            // The sentence reads its proposal's first change.
            auto const [o, p] = phrase->DonneReformulation()->DonnePropositionCourante()->DonneDifference(0).DonneTextes();
            EXPECT_TRUE(l.texte.startsWith(QString(o) + QString(AccessibiliteQt::kPoint) + QString(p))) << Utf8(l.texte);
        }
    }
    ASSERT_EQ(phrases.size(), 2u);
    EXPECT_EQ(QString(phrases[0]->DonneReformulation()->DonnePropositionCourante()->TextePropose()),
              QStringLiteral("Le jardin est magnifique au printemps."));
    EXPECT_TRUE(QString(phrases[1]->DonneReformulation()->DonnePropositionCourante()->TextePropose())
                    .startsWith(QStringLiteral("Merci encore pour votre précieuse aide.")));
    ASSERT_GE(differences.size(), 2u);
    QStringList nouveaux;
    for (ElementReformulationDifference *d : differences)
        nouveaux << QString(d->DonneDifference()->texteAlternatif);
    EXPECT_TRUE(nouveaux.join(u' ').contains(QStringLiteral("magnifique"))) << Utf8(nouveaux.join(u'|'));
    // The whole letter is in view and was asked: no loading row offers more.
    EXPECT_FALSE(lignes.back().element->EstChargementDeResultats()) << Utf8(lignes.back().texte);

    // Each pane its own list: "Raccourcir" has none of these rows, and
    // "Réécrire" shows them again.
    ASSERT_TRUE(ChoisisVolet(zone, Prisme::FiltreReformulationRaccourcir()));
    EXPECT_NE(vueReformulation->DonneListeCourante(), nullptr);
    for (Ligne const &l : LignesListe(zone))
        EXPECT_EQ(ConvertisEnElementReformulation(l.element).first, nullptr) << Utf8(l.texte);
    ASSERT_TRUE(ChoisisVolet(zone, Prisme::FiltreReformulationReecrire()));
    lignes = LignesListe(zone);
    EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                            [](Ligne const &l) { return ConvertisEnElementReformulation(l.element).second != nullptr; }),
              static_cast<long>(differences.size()));

    // The difference of the first sentence's new word, over its own text.
    Ligne cible{};
    for (Ligne const &l : lignes)
        if (auto *d = ConvertisEnElementReformulation(l.element).second;
            d != nullptr && QString(d->DonneDifference()->texteAlternatif).contains(QStringLiteral("magnifique")))
            cible = l;
    ASSERT_NE(cible.element, nullptr);
    auto *difference = static_cast<ElementReformulationDifference *>(cible.element);
    IntervallePos const etendue = difference->DonneIntervalle();
    EXPECT_EQ(TexteVue(zone).mid(etendue.debut, etendue.fin - etendue.debut),
              QString(difference->DonneDifference()->texteCourant));

    // The user clicks the row: its rephrasing bubble opens, the real page,
    // the proposal in it with the difference marked. The bubble shows every
    // change, as chosen earlier in its menu ("Tout").
    ASSERT_NE(ReglagesQuorvel::Instance(), nullptr);
    ReglagesQuorvel::Instance()->MetsTypeDiffReformulation(1);
    std::shared_ptr<void> const remets(nullptr,
                                       [](void *) { ReglagesQuorvel::Instance()->MetsTypeDiffReformulation(0); });
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->scrollTo(cible.index);
    QRect const rect = liste->visualRect(cible.index);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.width() / 3, rect.center().y()));
    TooltipQt *bulle = zone->DonneInfobulle();
    ASSERT_NE(bulle, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return bulle->isVisible() && bulle->DonneType() == Tooltip::kReformulation; }))
        << "no rephrasing bubble";
    EXPECT_EQ(bulle->DonneElement(), cible.element);
    ASSERT_TRUE(AttendsQue([&] { return QString(bulle->DonneDernierHtml()).contains(QStringLiteral("magnifique")); }))
        << Utf8(QString(bulle->DonneDernierHtml()));
    QString const html = bulle->DonneDernierHtml();
    // The whole proposal, the old words shown before the new ones.
    EXPECT_TRUE(html.contains(QStringLiteral("Le jardin est <span class=\"texte_reformulation\">très beau</span>"
                                             "<span class=\"texte_reformulation\">magnifique</span> au printemps.")))
        << Utf8(html);

    // The bubble's copy command: the proposed text of the difference.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(bulle, "PriseCopierProposition"));
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString(static_cast<ElementReformulationDifference *>(cible.element)->DonneDifference()->texteAlternatif));

    // Back to correction: the pane left before.
    QAbstractButton *correction = fenetre->DonneControleMode()->DonneBouton(QVariant(0));
    ASSERT_NE(correction, nullptr);
    QTest::mouseClick(correction, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return !ctrl->EstPrismeReformulation(); }));
    EXPECT_EQ(ctrl->prismeCourant, avant);
    QTest::mouseClick(bouton, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return ctrl->EstPrismeReformulation(); }));

    // The tab closed with a row current, another hovered and the bubble on
    // one: nothing left (the sanitizer checks the rest).
    lignes = LignesListe(zone);
    for (Ligne const &l : lignes)
        if (auto *d = ConvertisEnElementReformulation(l.element).second;
            d != nullptr && QString(d->DonneDifference()->texteAlternatif).contains(QStringLiteral("magnifique"))) {
            liste->scrollTo(l.index);
            QRect const r = liste->visualRect(l.index);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(r.left() + r.width() / 3, r.center().y()));
        }
    ASSERT_TRUE(AttendsQue([&] { return bulle->isVisible() && bulle->DonneType() == Tooltip::kReformulation; }));
    ASSERT_TRUE(liste->selectionModel()->hasSelection());
    QRect const survol = liste->visualRect(lignes.front().index);
    QPoint const sous(survol.left() + survol.width() / 3, survol.center().y());
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(sous), QPointF(liste->viewport()->mapToGlobal(sous)),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &deplacement);
    ASSERT_TRUE(AttendsQue([&] { return zone->DonneLigneSurvolee().isValid(); }));
    std::weak_ptr<Reformulation> record = phrases[0]->DonneReformulation();
    ProgrammeEnProcessus::FermeTout();
    EXPECT_TRUE(record.expired());
    EXPECT_TRUE(suivi.expired());
}

// The window's rephrasing button, in a rephrasing pane, rephrases the words
// the user selected: one request to the service, for that sentence and pane,
// whose answer the pane's list then holds.
TEST_F(ReformulationListesBoutEnBout, LeBoutonDeReformulationReformuleLaSelection)
{
    ZoneCorrection *zone = OuvreLettre();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    FenCorrecteur *fenetre = FenetresCorrecteur().front();
    auto service = std::make_shared<ServiceReformulationScripte>(&Reecris);
    soutien_quorvel::InstalleReformulation(*ctrl, service);
    QAbstractButton *mode = fenetre->DonneControleMode()->DonneBouton(QVariant(FenCorrecteur::kModeReformulation));
    ASSERT_NE(mode, nullptr);
    QTest::mouseClick(mode, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return ctrl->EstPrismeReformulation(); }));
    ASSERT_TRUE(ChoisisVolet(zone, Prisme::FiltreReformulationReecrire()));

    int const debut = static_cast<int>(TexteVue(zone).indexOf(kPhrases));
    ASSERT_GE(debut, 0);
    int const fin = debut + static_cast<int>(QStringLiteral("Le jardin est très beau au printemps.").size());
    // The sentences in view were asked as the pane opened.
    ASSERT_TRUE(AttendsQue([&] {
        return !ctrl->reformulation->DonneResultatsIntervalle(debut, fin).empty() &&
               soutien_quorvel::AttendsReformulations(*ctrl->reformulation, *service, 0);
    }));
    auto const types = [&] {
        std::vector<int> t;
        for (InformationPourRequete const &d : service->Demandes())
            if (QString(d.texte).trimmed() == QStringLiteral("Le jardin est très beau au printemps."))
                t.push_back(static_cast<int>(d.type));
        return t;
    };
    // Asked as the pane opened, in the pane's own kind.
    ASSERT_EQ(types(), std::vector<int>{0});
    ctrl->debutIntervalle = debut;
    ctrl->finIntervalle = fin;
    fenetre->DonneBoutonReformulation()->click();
    // The button asks the selection's sentence again, as a rewrite on demand,
    // and its answer takes the place of the first in the pane's list.
    ASSERT_TRUE(AttendsQue([&] { return types().size() == 2; })) << "the button asked nothing";
    EXPECT_EQ(types(), (std::vector<int>{0, 11}));
    ASSERT_TRUE(soutien_quorvel::AttendsReformulations(*ctrl->reformulation, *service));
    std::vector<std::shared_ptr<Reformulation>> const records =
        ctrl->reformulation->DonneResultatsIntervalle(debut + 1, fin - 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->type, 11);
    EXPECT_EQ(records[0]->prisme, Prisme::FiltreReformulationReecrire());
    ProgrammeEnProcessus::FermeTout();
}

} // namespace


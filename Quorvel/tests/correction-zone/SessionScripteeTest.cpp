// A scripted session on the fake controller: the view is filled sentence by
// sentence, marks are placed, the user types and backspaces, a correction is
// pushed, undone and redone; the text and the marks end where a reference
// computation on plain strings and the mark rules puts them.

#include <memory>

#include <QTest>

#include "Quorvel/correction-zone/ReglesMarques.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"

using namespace essais_zone;
namespace rm = regles_marques;

namespace {

struct DetectionSession : ElementLDD {
    int DonneNbTextes() const override { return 1; }
};

using SessionVue = EssaiVue;

} // namespace

TEST_F(SessionVue, RemplissageMarquesFrappeCorrectionEtUndo)
{
    QStringList const phrases = Phrases("fr").mid(10, 6);
    ASSERT_EQ(phrases.size(), 6);
    // The controller shifts the marks of every accepted edit, as the real one does.
    ctrl.note = [this](int debut, int fin, QString const &t) {
        vue->DecaleMarques(debut, static_cast<int>(t.size()) - (fin - debut));
    };
    // Sentence by sentence, each flushed before the next.
    QString reference;
    for (QString const &p : phrases) {
        QString const morceau = reference.isEmpty() ? p : QStringLiteral(" ") + p;
        vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(morceau)), 3,
                                 static_cast<int>(reference.size()));
        vue->ChangeAttributTexte(static_cast<int>(reference.size()), static_cast<int>(morceau.size()), 1);
        reference += morceau;
        ASSERT_TRUE(AttendsQue([&] { return vue->NombreOperationsEnAttente() == 0; }));
    }
    ASSERT_EQ(Texte(), reference);

    // An underline on a word of the third sentence, a highlight on the fifth.
    int const debutTroisieme = static_cast<int>(reference.indexOf(phrases[2]));
    int const debutCinquieme = static_cast<int>(reference.indexOf(phrases[4]));
    DetectionSession d;
    auto souligne = std::make_unique<SouligneQt>(&d, vue);
    rm::Intervalle marque{debutTroisieme, debutTroisieme + 4};
    souligne->MetsIntervalle(marque.debut, marque.fin);
    vue->InscrisSouligne(souligne.get());
    rm::Intervalle surligne{debutCinquieme, debutCinquieme + 6};
    vue->AjouteSurlignement(surligne.debut, surligne.fin, CouleurSurlignage::RVB(255, 240, 120), {}, &d);

    auto edite = [&](int position, int delta) {
        rm::Edition const e = rm::BorneEdition(static_cast<int>(reference.size()), position, delta);
        marque = rm::DecaleIntervalle(marque, e);
        surligne = rm::DecaleIntervalle(surligne, e);
    };

    // The user types a word in the first sentence and backspaces two characters.
    vue->MetsLectureSeule(true);
    vue->setFocus();
    vue->SelectionneIntervalle(3, 3, false, false);
    QTest::keyClicks(vue, QStringLiteral("vite "));
    edite(3, 5);
    reference.insert(3, QStringLiteral("vite "));
    QTest::keyClick(vue, Qt::Key_Backspace);
    QTest::keyClick(vue, Qt::Key_Backspace);
    edite(6, -2);
    reference.remove(6, 2);
    EXPECT_EQ(Texte(), reference);

    // A correction of the second sentence's first word, applied by the
    // controller and then pushed; undo and redo run it again.
    int const debutDeuxieme = static_cast<int>(reference.indexOf(phrases[1]));
    QString const ancien = phrases[1].section(QLatin1Char(' '), 0, 0);
    QString const nouveau = QStringLiteral("Assurément,");
    bool corrige = false;
    int executions = 0;
    auto bascule = [&, this] {
        QString const de = corrige ? nouveau : ancien;
        QString const vers = corrige ? ancien : nouveau;
        vue->RemplaceIntervalle(debutDeuxieme, debutDeuxieme + static_cast<int>(de.size()), UniChaine(vers), false);
        corrige = !corrige;
        return true;
    };
    bascule();
    vue->AjouteOperationUndo(new OperationComptee(&executions, bascule, QStringLiteral("Corriger")));
    auto remplace = [&](QString const &de, QString const &vers) {
        marque = rm::DecaleRemplacement(marque, {debutDeuxieme, debutDeuxieme + static_cast<int>(de.size())},
                                        static_cast<int>(vers.size()));
        surligne = rm::DecaleRemplacement(surligne, {debutDeuxieme, debutDeuxieme + static_cast<int>(de.size())},
                                          static_cast<int>(vers.size()));
        reference.replace(debutDeuxieme, de.size(), vers);
    };
    remplace(ancien, nouveau);
    EXPECT_EQ(executions, 0);
    EXPECT_EQ(Texte(), reference);

    vue->AnnuleOuRetablis(true);
    remplace(nouveau, ancien);
    EXPECT_EQ(Texte(), reference);
    vue->AnnuleOuRetablis(false);
    remplace(ancien, nouveau);
    EXPECT_EQ(executions, 2);
    EXPECT_EQ(ctrl.finsAnnulation, 2);

    // Then everything is undone, the correction first, then the deleting and
    // the typing.
    vue->AnnuleOuRetablis(true);
    remplace(nouveau, ancien);
    vue->AnnuleOuRetablis(true);
    vue->AnnuleOuRetablis(true);
    EXPECT_TRUE(vue->RienAAnnuler());
    edite(3, -3);
    reference.remove(3, 3);
    EXPECT_EQ(Texte(), reference);
    EXPECT_EQ(souligne->DonneDebut(), marque.debut);
    EXPECT_EQ(souligne->DonneFin(), marque.fin);
    ASSERT_EQ(vue->DonneSurlignements().size(), 1);
    EXPECT_EQ(vue->DonneSurlignements()[0]->DonneDebut(), surligne.debut);
    EXPECT_EQ(vue->DonneSurlignements()[0]->DonneFin(), surligne.fin);
    EXPECT_EQ(reference.mid(marque.debut, 4), phrases[2].left(4));
}

// The text and undo operations the controller calls on its window, called
// through the two interfaces on a zone around a real controller, each checked
// against what the zone's text view then holds.

#include <functional>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/IGestionnaireUndo.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"

using essais_zone::AttendsQue;

namespace {

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
class ZoneTransmissionEssai : public essais_zone::ZoneReelleEssai {};

QString Texte(UniChaine const &t) { return QString::fromStdU16String(t.Texte()); }

} // namespace

TEST_F(ZoneTransmissionEssai, ChaqueOperationAtteintLaVue)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    // Keyboard focus needs an active window, and the DonneFocusTexte case reads hasFocus() on the
    // view.
    fenetre->activateWindow();
    // Operations go through these two references, while vue is queried directly, so a comparison
    // sets the interface's answer against the view's own.
    IFenCorrecteur &f = *zone;
    IGestionnaireUndo &u = *zone;
    TexteCorrigeQt *vue = zone->DonneVue();
    f.RemplaceIntervalle(0, 0, UniChaine(u"Le chat dort sur le tapis."), false);
    // Created after the first text is placed, so the spy counts from here on. The MetsTitre case
    // expects a count of exactly 1, so a title signal from an earlier case would fail it too.
    QSignalSpy titres(zone.data(), &ZoneCorrection::SignalChangementTitre);

    // appel runs once; attendu may be evaluated repeatedly while waiting, so it must not change
    // the zone. Cases that merely read have an empty appel.
    struct Cas {
        char const *nom;
        std::function<void()> appel;
        std::function<bool()> attendu;
    };
    // The order matters: each case starts from the text the previous ones left. Ends are
    // exclusive: 3 to 7 covers "chat", which becomes "chien"; removing 0 to 3 drops "Le ", so
    // "chien" is then at 0 to 5 and "dort" at 6 to 10.
    Cas const cas[] = {
        {"RemplaceIntervalle", [&] { f.RemplaceIntervalle(3, 7, UniChaine(u"chien"), false); },
         [&] { return TexteVue() == QStringLiteral("Le chien dort sur le tapis."); }},
        {"SupprimeTexte", [&] { f.SupprimeTexte(0, 3); },
         [&] { return TexteVue() == QStringLiteral("chien dort sur le tapis."); }},
        {"DonneTexte", [] {},
         [&] { return Texte(f.DonneTexte(0, 5)) == QStringLiteral("chien") &&
                      Texte(f.DonneTexte(6, 10)) == Texte(vue->DonneTexte(6, 10)); }},
        {"DonneToutLeTexte", [] {}, [&] { return Texte(f.DonneToutLeTexte()) == Texte(vue->DonneToutLeTexte()); }},
        {"DonneLongueurTexte", [] {}, [&] { return f.DonneLongueurTexte() == vue->DonneLongueurTexte(); }},
        {"SelectionneIntervalle", [&] { f.SelectionneIntervalle(6, 10, false, false, false, false, 0, 0, false); },
         [&] {
             // The two pairs start from different values, so a call that leaves its outputs
             // untouched cannot pass as a match.
             int position = -1, ancre = -1, p = -2, a = -2;
             f.DonneSelection(position, ancre);
             vue->DonneSelection(p, a);
             return Texte(f.DonneTexteSelectionne()) == QStringLiteral("dort") &&
                    Texte(vue->DonneTexteSelectionne()) == QStringLiteral("dort") && position == p && ancre == a;
         }},
        {"DeselectionneTexte", [&] { f.DeselectionneTexte(); },
         [&] { return !vue->textCursor().hasSelection() && f.DonneTexteSelectionne().Texte().empty(); }},
        {"MetsLectureSeule(true)", [&] { f.MetsLectureSeule(true); }, [&] { return vue->isReadOnly(); }},
        {"MetsLectureSeule(false)", [&] { f.MetsLectureSeule(false); }, [&] { return !vue->isReadOnly(); }},
        {"DonneFocusTexte", [&] { f.DonneFocusTexte(); }, [&] { return vue->hasFocus(); }},
        {"EstVisible", [] {}, [&] { return f.EstVisible() == zone->isVisible(); }},
        {"MetsTitre", [&] { f.MetsTitre(UniChaine(u"lettre.txt")); }, [&] { return titres.count() == 1; }},
        {"DonneZoneVisible", [] {},
         [&] {
             int debut = -1, fin = -1, d = -2, e = -2;
             f.DonneZoneVisible(debut, fin);
             vue->DonnePlageVisible(false, d, e);
             return debut == d && fin == e && debut <= fin;
         }},
        {"user edit then RienAAnnuler", [&] { f.RemplaceIntervalle(0, 0, UniChaine(u"Un "), true); },
         [&] { return u.RienAAnnuler() == vue->RienAAnnuler(); }},
        {"VideUndo", [&] { u.VideUndo(); }, [&] { return u.RienAAnnuler() && vue->RienAAnnuler() && !u.PeutRetablir(); }},
        {"a macro opened and closed", [&] {
             // Nothing is edited between the two calls, and the undo history was emptied just
             // before. The check is that both sides agree, not that they give a fixed answer.
             u.DebuteMacroUndo(UniChaine(u"Corrections"));
             u.TermineMacroUndo();
         },
         [&] { return u.PeutRetablir() == vue->PeutRetablir() && u.RienAAnnuler() == vue->RienAAnnuler(); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.appel();
        // A failed expectation doesn't stop the loop, so later cases may fail merely because of
        // the text an earlier one left; look at the first failure.
        EXPECT_TRUE(AttendsQue(c.attendu, 1000)) << TexteVue().toStdString();
    }
}

// A word put over a selection takes no spaces around it, and reaches the
// document as the user's edit.
TEST_F(ZoneTransmissionEssai, RemplacerUneSelectionNAjouteAucunEspace)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(u"Le chat dort sur le tapis."));
    // In this text "dort" occupies 8 to 12, end excluded. The next assertion confirms it, since
    // RemplaceSelection is given no range and relies on the selection.
    zone->SelectionneIntervalle(8, 12, false, false, false, false, 0, 0, false);
    ASSERT_EQ(Texte(zone->DonneTexteSelectionne()), QStringLiteral("dort"));
    zone->RemplaceSelection(UniChaine(u"dormait"));
    EXPECT_TRUE(AttendsQue([this] { return TexteDocument() == QStringLiteral("Le chat dormait sur le tapis."); }))
        << TexteDocument().toStdString();
    // The document was checked first; this second wait requires the view to hold the same text,
    // spaces included.
    EXPECT_TRUE(AttendsQue([this] { return TexteVue() == TexteDocument(); }));
}

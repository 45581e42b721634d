// The note frame: heights at stepped times of its time lines (never by
// waiting), closing with and without its own time line, the non-animated
// frame, an HTML content measured below and above the open height, the open
// height computed from the layout, the free-height flag and the resize rule.

#include <gtest/gtest.h>

#include <cmath>

#include <QLabel>
#include <QSignalSpy>
#include <QTimeLine>
#include <QVBoxLayout>

#include "Quorvel/works/BrenmarWidgetNote.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"

namespace {

// Brings the protected heights, flags and content into public reach, so that each test sets the
// state a subclass would set and calls the slots directly.
class NoteEssai : public BrenmarWidgetNote {
public:
    // Height 0 equals the default maHauteurFermee, so the note starts closed in height as well as
    // in monFerme.
    explicit NoteEssai(bool fermeture) : BrenmarWidgetNote(nullptr, fermeture) { setFixedHeight(0); }
    using BrenmarWidgetNote::maHauteurContenu;
    using BrenmarWidgetNote::maHauteurLibre;
    using BrenmarWidgetNote::maHauteurOuverte;
    using BrenmarWidgetNote::maHauteurSupplementaire;
    using BrenmarWidgetNote::monAnime;
    using BrenmarWidgetNote::monContenu;
};

// setCurrentTime emits frameChanged even on a stopped line, so PriseAnimeNote runs before this
// returns. With the default 500 ms, a fraction of 0.25 sets the line at 125 ms.
void Avance(QTimeLine *ligne, double fraction)
{
    ligne->setCurrentTime(static_cast<int>(ligne->duration() * fraction));
}

TEST(WidgetNote, HauteursAuxTempsDeLaLigne)
{
    NoteEssai note(true);
    note.Deploie();
    ASSERT_EQ(note.DonneLigneOuverture()->state(), QTimeLine::Running);
    // Stopped so that the real clock cannot move the height between two steps; the end step is
    // then called by hand.
    note.DonneLigneOuverture()->stop();
    struct Cas {
        double fraction;
    } const cas[] = {{0.25}, {0.5}, {1.0}};
    for (auto const &c : cas) {
        Avance(note.DonneLigneOuverture(), c.fraction);
        // The line's curve is eased, so the expected height comes from its value and not from the
        // fraction: at half time the value is 0.5 and the height 100, but at a quarter it is about
        // 0.15 and the height 29.
        double const t = note.DonneLigneOuverture()->valueForTime(note.DonneLigneOuverture()->currentTime());
        EXPECT_EQ(note.height(), static_cast<int>(std::lround(200 * t))) << c.fraction;
    }
    note.TermineAnimation(note.DonneLigneOuverture());
    EXPECT_EQ(note.height(), 200);
    EXPECT_FALSE(note.EstFerme());
    // Already open at its height: nothing starts.
    note.Deploie();
    EXPECT_NE(note.DonneLigneOuverture()->state(), QTimeLine::Running);
    // Closing from there with its own time line.
    note.Replie();
    ASSERT_EQ(note.DonneLigneFermeture()->state(), QTimeLine::Running);
    note.DonneLigneFermeture()->stop();
    // Closing goes from 200 to 0, so half time gives about 100; the checks ask only for a height
    // strictly between the two ends.
    Avance(note.DonneLigneFermeture(), 0.5);
    EXPECT_GT(note.height(), 0);
    EXPECT_LT(note.height(), 200);
    note.TermineAnimation(note.DonneLigneFermeture());
    EXPECT_EQ(note.height(), 0);
    EXPECT_TRUE(note.EstFerme());
    // At height 0 Replie returns before it reaches the time line, which therefore stays stopped.
    note.Replie();
    EXPECT_EQ(note.DonneLigneFermeture()->state(), QTimeLine::NotRunning);
}

TEST(WidgetNote, ReplieSansLigneDeFermetureEtCadreNonAnime)
{
    NoteEssai note(false);
    EXPECT_EQ(note.DonneLigneFermeture(), nullptr);
    note.Deploie();
    note.DonneLigneOuverture()->stop();
    Avance(note.DonneLigneOuverture(), 1.0);
    note.TermineAnimation(note.DonneLigneOuverture());
    ASSERT_EQ(note.height(), 200);
    // With no closing line Replie calls TermineAnimation itself, so the height is 0 as soon as it
    // returns.
    note.Replie();
    EXPECT_EQ(note.height(), 0);

    NoteEssai fixe(true);
    fixe.monAnime = false;
    // 50 is neither the open height 200 nor the closed height 0; at those heights Deploie or
    // Replie would return before show or hide.
    fixe.setFixedHeight(50);
    fixe.Deploie();
    EXPECT_TRUE(fixe.isVisible());
    EXPECT_NE(fixe.DonneLigneOuverture()->state(), QTimeLine::Running);
    fixe.Replie();
    EXPECT_FALSE(fixe.isVisible());
}

TEST(WidgetNote, ContenuHtmlMesureContreLaHauteurOuverte)
{
    // The smaller of the measured and open heights wins: 80 against 200 gives 80, 300 against 200
    // gives 200.
    struct Cas {
        int mesure;
        int attendue;
    } const cas[] = {{80, 80}, {300, 200}};
    for (auto const &c : cas) {
        NoteEssai note(true);
        DAfficheurHtmlAbstraitPourQuorvel *afficheur = CreeAfficheurHtml(&note, nullptr);
        ASSERT_NE(afficheur, nullptr);
        note.monContenu = afficheur->PreteMoiEnWidget();
        QSignalSpy lancer(&note, &BrenmarWidgetNote::SignalDoitLancerAnimation);
        note.Deploie();
        ASSERT_EQ(lancer.count(), 1);
        EXPECT_NE(note.DonneLigneOuverture()->state(), QTimeLine::Running);
        // Stands for the measuring a subclass does; it must precede the step, because
        // PriseAnimeNote reads it to compute the target.
        note.maHauteurContenu = c.mesure;
        Avance(note.DonneLigneOuverture(), 1.0);
        note.TermineAnimation(note.DonneLigneOuverture());
        EXPECT_EQ(note.height(), c.attendue) << c.mesure;
        EXPECT_EQ(note.monContenu->height(), c.attendue);
    }
}

TEST(WidgetNote, HauteurOuverteDuLayoutHauteurLibreEtRedimensionnement)
{
    NoteEssai note(true);
    note.maHauteurOuverte = -1;
    // No layout: the frame's own hint, never a negative height.
    EXPECT_GE(note.DonneHauteurOuverte(), 0);
    auto *disposition = new QVBoxLayout(&note);
    auto *etiquette = new QLabel(QStringLiteral("Une note assez longue pour passer à la ligne plusieurs fois."));
    // Word wrap gives the layout a height for each width; without it both readings would come from
    // the size hint.
    etiquette->setWordWrap(true);
    disposition->addWidget(etiquette);
    note.resize(120, 10);
    int const etroite = note.DonneHauteurOuverte();
    note.resize(600, 10);
    EXPECT_GE(etroite, note.DonneHauteurOuverte());
    EXPECT_GT(note.DonneHauteurOuverte(), 0);

    NoteEssai libre(true);
    libre.maHauteurLibre = true;
    libre.Deploie();
    libre.DonneLigneOuverture()->stop();
    libre.TermineAnimation(libre.DonneLigneOuverture());
    EXPECT_EQ(libre.maximumHeight(), 16777215);

    NoteEssai contenu(true);
    auto *enfant = new QLabel(QStringLiteral("x"), &contenu);
    contenu.monContenu = enfant;
    contenu.Deploie();
    contenu.DonneLigneOuverture()->stop();
    contenu.maHauteurOuverte = 150;
    // Shown first because Qt holds back the resize event of a hidden widget until it is shown.
    contenu.show();
    contenu.resize(300, 40);
    EXPECT_EQ(contenu.maximumHeight(), 150);
}

} // namespace

// Typing in a corrector tab's real view, on the real controller and the staged
// French modules: while the typed text waits to be written back, after every
// key the view's separators and the underlines of the sentences after the
// edit stand where their sentence displays say, and the view holds each later
// sentence's text there; once the caret leaves, the document has the typed
// text and the marks still agree.

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "libguikit/composites/CrochetAlertes.h"

using essais_zone::AttendsQue;

namespace {

// Three paragraphs, one a zone of the document: the second and third open
// with a separator.
std::vector<std::u16string> const kParagraphes = {u"Les arbers du jardin sont grands. Il fait cahud  aujourd’hui.",
                                                  u"Les enfant joue dans la cour. Elle sont partie hier.",
                                                  u"Le chat dort sur le tapis."};

struct Lieu {
    char const *nom;
    QString repere;
    int decalage;
};

void PrintTo(Lieu const &lieu, std::ostream *os) { *os << lieu.nom; }

class ZoneFrappeMarques : public essais_zone::ZoneReelleEssai, public ::testing::WithParamInterface<Lieu> {
protected:
    void SetUp() override
    {
        ZoneReelleEssai::SetUp();
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    CtrlCorrecteur *Ctrl() const { return zone->DonneCtrlCorrecteur(); }

    // Separators by position, as the view holds them and as the displays
    // that have one place them (on the line break before their text).
    std::pair<std::multiset<int>, std::multiset<int>> Separateurs() const
    {
        std::multiset<int> vue, affichages;
        for (SeparateurQt const *s : zone->DonneVue()->DonneSeparateurs())
            vue.insert(s->DonnePosition());
        for (Affichage *a : Ctrl()->affichagesAffiches)
            if (a->DonneSeparateur() != nullptr)
                affichages.insert(a->DonneDebutDansTexte() - 1);
        return {vue, affichages};
    }

    // For the shown displays from index premier on: each placed underline's
    // range in the view, and the range its display gives it. While an edit
    // waits, a display counts its tokens from where the document has its
    // sentence (DonneDebutCourant); the view shows them where the display
    // stands now.
    void VerifieSoulignes(std::size_t premier) const
    {
        for (std::size_t i = premier; i < Ctrl()->affichagesAffiches.Taille(); ++i) {
            Affichage *a = Ctrl()->affichagesAffiches[i];
            for (auto const &record : a->DonneJetons())
                for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneTypographie,
                                  AffichageJeton::kSouligneRupture}) {
                    auto *s = dynamic_cast<SouligneQt *>(record->DonneSouligne(genre));
                    if (s == nullptr || !s->EstInscrit() || s->ADrapeau(Souligne::kMasque))
                        continue;
                    int debut = 0, fin = 0;
                    a->DonneBornesSouligne(*s, debut, fin);
                    int const ecart = a->DonneDebutDansTexte() - a->DonneDebutCourant();
                    EXPECT_EQ(std::make_pair(s->DonneDebut(), s->DonneFin()),
                              std::make_pair(debut + ecart, fin + ecart))
                        << "underline of kind " << genre << " in « "
                        << QString::fromStdU16String(a->DonneTexteAffiche().Texte()).toStdString() << " »";
                }
        }
    }

    // Every shown display from index premier on finds its text in the view
    // at its start.
    void VerifieTextes(std::size_t premier) const
    {
        QString const vue = QString::fromStdU16String(zone->DonneVue()->DonneToutLeTexte().Texte());
        for (std::size_t i = premier; i < Ctrl()->affichagesAffiches.Taille(); ++i) {
            Affichage *a = Ctrl()->affichagesAffiches[i];
            QString const texte = QString::fromStdU16String(a->DonneTexteAffiche().Texte());
            EXPECT_EQ(vue.mid(a->DonneDebutDansTexte(), texte.size()).toStdString(), texte.toStdString());
        }
    }

    bool AttacheParagraphes()
    {
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(kParagraphes);
        Ctrl()->AttacheTexteur(agent.get());
        return AttendsCalme();
    }

    bool AttendsCalme()
    {
        return soutien_quorvel::AttendsFinAffichage(*Ctrl()) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
    }

    CrochetAlertes alertes{DDialogue::kBoutonOk};
};

} // namespace

TEST_P(ZoneFrappeMarques, LesMarquesSuiventChaqueToucheEtLEcritureDansLeDocument)
{
    Lieu const &lieu = GetParam();
    ASSERT_TRUE(AttacheParagraphes());
    ASSERT_FALSE(zone->DonneVue()->isReadOnly());
    auto const [avant, attenduAvant] = Separateurs();
    ASSERT_EQ(avant.size(), 2u);
    ASSERT_EQ(avant, attenduAvant);

    int const p = int(TexteVue().indexOf(lieu.repere));
    ASSERT_GE(p, 0);
    QTextCursor curseur = zone->DonneVue()->textCursor();
    curseur.setPosition(p + lieu.decalage);
    zone->DonneVue()->setTextCursor(curseur);
    zone->DonneVue()->setFocus();
    QString const tape = QStringLiteral("vert ");
    int n = 0;
    for (QChar caractere : tape + QStringLiteral("xy")) {
        QTest::keyClicks(zone->DonneVue(), QString(caractere));
        ++n;
        SCOPED_TRACE(n);
        ASSERT_TRUE(Ctrl()->modificationEnAttente) << TexteVue().toStdString();
        auto const [vue, affichages] = Separateurs();
        EXPECT_EQ(vue, affichages);
        std::size_t const apres =
            static_cast<std::size_t>(std::max<int64_t>(Ctrl()->dernierAffichageEnAttente.position, 0));
        VerifieSoulignes(apres);
        VerifieTextes(apres);
    }
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(zone->DonneVue(), Qt::Key_Backspace);
    {
        auto const [vue, affichages] = Separateurs();
        EXPECT_EQ(vue, affichages);
    }
    // The caret leaves the word: the typed text is written back.
    zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
    ASSERT_TRUE(AttendsQue([this] { return !Ctrl()->modificationEnAttente; }));
    ASSERT_TRUE(AttendsCalme());
    // The typed text in its paragraph's zone, the others as they were.
    bool trouve = false;
    for (std::size_t z = 0; z < kParagraphes.size(); ++z) {
        QString attendu = QString::fromStdU16String(kParagraphes[z]);
        if (int const r = int(attendu.indexOf(lieu.repere)); r >= 0) {
            attendu.insert(r + lieu.decalage, tape);
            trouve = true;
        }
        EXPECT_EQ(QString::fromStdU16String(agent->Zone(z).Texte()).toStdString(), attendu.toStdString());
    }
    EXPECT_TRUE(trouve);
    auto const [vue, affichages] = Separateurs();
    EXPECT_EQ(vue, affichages);
    EXPECT_EQ(vue.size(), 2u);
    VerifieSoulignes(0);
    VerifieTextes(0);
    EXPECT_TRUE(alertes.Alertes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lieux, ZoneFrappeMarques,
    ::testing::Values(Lieu{"DansLaPremierePhrase", QStringLiteral("jardin sont"), 6},
                      Lieu{"DansLeDeuxiemeParagraphe", QStringLiteral("Les enfant"), 4},
                      Lieu{"DansLaDernierePhraseDuDeuxiemeParagraphe", QStringLiteral("partie hier."), 7},
                      Lieu{"DansLeDernierParagraphe", QStringLiteral("sur le"), 4},
                      // At the very start and end of a zone's text.
                      Lieu{"AuDebutDuDeuxiemeParagraphe", QStringLiteral("Les enfant"), 0},
                      Lieu{"ALaFinDuPremierParagraphe", QStringLiteral("aujourd’hui."), 12},
                      Lieu{"AuDebutDuTexte", QStringLiteral("Les arbers"), 0},
                      Lieu{"ALaFinDuTexte", QStringLiteral("le tapis."), 9}),
    [](::testing::TestParamInfo<Lieu> const &info) { return std::string(info.param.nom); });

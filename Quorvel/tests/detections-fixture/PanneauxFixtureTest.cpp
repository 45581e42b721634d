// The etymology panel in a correction zone on the fixture modules, whose
// lexicon the staged modules do not match: the French module scripts the
// origins of a sentence's words, the zone shows the panel beside the text, the
// pie's slices are the origins the controller counts, and a slice chosen
// makes its origin the one the corrector highlights.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/FabriquePanneauxPrismes.h"
#include "Quorvel/prism-panels/PanneauEtymologie.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/detections-fixture/ModuleScripteEssai.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/Tarte.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

// Five words, four blanks and the full stop: the fixture's cutter gives two
// tokens to each blank, so the words are tokens 0, 3, 6, 9 and 12 of 16.
std::u16string const kPhrase = u"Le loup mange la pomme.";

InfoMot::Etymologie Origine(uint8_t famille, uint16_t code)
{
    // The family in byte 4, the language of origin in bytes 6-7.
    InfoMot::Etymologie e{};
    e.octets[4] = famille;
    e.octets[6] = static_cast<unsigned char>(code & 0xFF);
    e.octets[7] = static_cast<unsigned char>(code >> 8);
    return e;
}

// Native stock (family 1) twice, a borrowing (2) and a creation (4).
MotPourPrismeMotsImpl const kLoup(u"QuorvelFR", eLangue::Francais, 611, 0, kCategGrossiereNomCommun);
MotPourPrismeMotsImpl const kMange(u"QuorvelFR", eLangue::Francais, 612, 0, kCategGrossiereVerbe);
MotPourPrismeMotsImpl const kLa(u"QuorvelFR", eLangue::Francais, 613, 0, kCategGrossiereNomCommun);
MotPourPrismeMotsImpl const kPomme(u"QuorvelFR", eLangue::Francais, 614, 0, kCategGrossiereNomCommun);
std::vector<InfoMot::Etymologie> const kOriginesLoup = {Origine(1, 11)};
std::vector<InfoMot::Etymologie> const kOriginesMange = {Origine(4, 21)};
std::vector<InfoMot::Etymologie> const kOriginesLa = {Origine(1, 12)};
std::vector<InfoMot::Etymologie> const kOriginesPomme = {Origine(2, 31)};

fixture::UniteScriptee Unite(int jeton, char const *graphie, MotPourPrismeMots const *mot,
                             std::vector<InfoMot::Etymologie> const *origines)
{
    fixture::UniteScriptee u;
    u.debut = jeton;
    u.fin = jeton + 1;
    if (mot != nullptr) {
        fixture::MotScripte m;
        m.jeton = jeton;
        m.jetonFin = jeton + 1;
        m.graphie = graphie;
        m.reponses = [mot, origines](fixture::InfoMotReglable &r) {
            r.motPrisme = mot;
            r.etymologies = origines;
        };
        u.mots.push_back(m);
    }
    return u;
}

std::vector<fixture::SegmentScripte> Script()
{
    fixture::ArbreScripte a;
    for (int j = 0; j < 16; ++j) {
        if (j == 3)
            a.unites.push_back(Unite(j, "loup", &kLoup, &kOriginesLoup));
        else if (j == 6)
            a.unites.push_back(Unite(j, "mange", &kMange, &kOriginesMange));
        else if (j == 9)
            a.unites.push_back(Unite(j, "la", &kLa, &kOriginesLa));
        else if (j == 12)
            a.unites.push_back(Unite(j, "pomme", &kPomme, &kOriginesPomme));
        else
            a.unites.push_back(Unite(j, nullptr, nullptr, nullptr));
    }
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = 16;
    segment.arbres = {a};
    return {segment};
}

class PanneauxFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto *fr = essai_fixture::ModuleScriptable(eLangue::Francais);
        if (fr == nullptr)
            return;
        fr->scriptAnalyse[kPhrase] = Script();
        // The program's start installs the panels' factory.
        VoletsPrismes::InstalleFabriquePanneaux(&CreePanneauPrisme);
        pret = true;
    }
    static void TearDownTestSuite()
    {
        VoletsPrismes::InstalleFabriquePanneaux(nullptr);
        CtrlFilsAnalyse::Commun()->ArreteFils();
    }
    void SetUp() override
    {
        ASSERT_TRUE(pret);
        fenetre = std::make_unique<essais_zone::FenetreZoneEnregistreuse>();
        fenetre->resize(1000, 700);
        zone = new ZoneCorrection(soutien_quorvel::MoteurCorrecteur::Contexte(), fenetre.get());
        fenetre->Accueille(zone);
        fenetre->show();
    }
    void TearDown() override
    {
        delete zone.data();
        agent.reset();
        fenetre.reset();
    }
    bool Attache(std::u16string const &texte)
    {
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{texte});
        zone->DonneCtrlCorrecteur()->AttacheTexteur(agent.get());
        return soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur());
    }

    std::unique_ptr<essais_zone::FenetreZoneEnregistreuse> fenetre;
    QPointer<ZoneCorrection> zone;
    std::unique_ptr<soutien_quorvel::AgentTexteurEssai> agent;
    static inline bool pret = false;
};

bool AttendsQue(std::function<bool()> const &condition, int ms = 10000)
{
    return QTest::qWaitFor(condition, ms);
}

// A user's click inside a slice of the pie, away from its edges; false when
// the slice is not drawn.
bool CliqueSurPointe(Tarte *tarte, int index)
{
    tarte->grab();
    for (int y = 0; y < tarte->height(); y += 3)
        for (int x = 0; x < tarte->width(); x += 3) {
            QPoint const p(x, y);
            if (tarte->IndexAuPoint(p) == index && tarte->IndexAuPoint(p + QPoint(4, 0)) == index &&
                tarte->IndexAuPoint(p - QPoint(4, 0)) == index && tarte->IndexAuPoint(p + QPoint(0, 4)) == index &&
                tarte->IndexAuPoint(p - QPoint(0, 4)) == index) {
                QTest::mouseClick(tarte, Qt::LeftButton, {}, p);
                return true;
            }
        }
    return false;
}

} // namespace

TEST_F(PanneauxFixture, LEtymologieMontreLesOriginesScripteesEtUneOrigineChoisieEstCelleDuCorrecteur)
{
    ASSERT_TRUE(Attache(kPhrase));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ctrl->langue = eLangue::Francais;
    zone->SelectionnePrisme(Prisme::FiltreEtymologie());
    PanneauEtymologie *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauEtymologie *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    })) << "no etymology panel shown";
    Tarte *tarte = panneau->DonneTarte();

    // The slices, in the panel's order of origins, are the controller's
    // counts: native stock twice, one creation, one borrowing.
    std::map<uint8_t, int32_t> origines;
    ASSERT_TRUE(AttendsQue([&] {
        ctrl->DonneOriginesEtymologie(origines);
        panneau->Actualise();
        return origines == std::map<uint8_t, int32_t>{{1, 2}, {2, 1}, {4, 1}};
    })) << origines.size();
    std::vector<int> const &codes = PanneauEtymologie::CodesOrigines();
    ASSERT_EQ(tarte->DonneNombreDePointe(), static_cast<int>(codes.size()));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(tarte->Pointe(static_cast<int>(i))->DonneValeur(), origines[static_cast<uint8_t>(codes[i])]);
    }

    // The creations' slice chosen: the corrector highlights that origin in
    // the etymology prism; chosen again, back to every origin.
    int const creations = static_cast<int>(std::find(codes.begin(), codes.end(), 4) - codes.begin());
    ASSERT_LT(creations, static_cast<int>(codes.size()));
    ASSERT_TRUE(CliqueSurPointe(tarte, creations)) << "the creations' slice is not drawn";
    EXPECT_TRUE(AttendsQue([&] { return ctrl->optionEtymologie == 4; })) << ctrl->optionEtymologie;
    EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreEtymologie());
    ASSERT_TRUE(CliqueSurPointe(tarte, creations));
    EXPECT_TRUE(AttendsQue([&] { return ctrl->optionEtymologie == 0; })) << ctrl->optionEtymologie;
}

// The work interface: what a work that overrides only the required operations
// answers, and that the dictionaries window's calls through the base reach a
// work's own operations.

#include <functional>

#include <QUrl>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"

namespace {

// A work with only the operations every work must define.
class OuvrageMinimal : public OuvrageAbstrait {
public:
    // Empty bodies are enough to make the class instantiable. Whatever is not overridden here is
    // answered by the base, which is what the table below reads; an override added to this class
    // would hide the base's own answer from its case.
    void PrepareNouvelleRequete(CtrlDictionnaires *) override {}
    void AssocieCtrl(CtrlDictionnaires *) override {}
    void RetablisEtat(EtatAbstrait const *, CtrlDictionnaires *) override {}
    void MemoriseEtat(EtatAbstrait *, CtrlDictionnaires *) override {}
    void Imprime(QPrinter *) override {}
    void PriseLanceRecherche(CstRecherche::eTypeRecherche) override {}
    void NettoieRecherche() override {}
    void MetsFocus(Qt::FocusReason) override {}
};

// A work with its own link handling, URL slot and selection.
class OuvrageLiens : public OuvrageMinimal {
public:
    // Accepts a single action, so the result shows both that this override ran and that the action
    // arrived unchanged: kActionBoutonPlus gives true and kActionSynonyme false.
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &,
                           ObjetMonoplateforme *) override
    {
        return action == kActionBoutonPlus;
    }
    void PriseChangeUrl(QUrl const &url) override { derniereUrl = url; }
    UniChaine DonneSelection() override { return UniChaine(QStringLiteral("choisi")); }
    QUrl derniereUrl;
};

// One row of the table. The name serves twice, as the failure message and as the suffix of the
// generated test's name, so it must be unique in the table and hold only letters, digits or
// underscores.
struct CasDefaut {
    char const *operation;
    // Returns true when the base answered as expected. For an operation without a result the
    // lambda calls it and returns true, so such a row checks only that the call comes back.
    std::function<bool(OuvrageAbstrait &)> verifie;
};

class OuvrageAbstraitDefauts : public ::testing::TestWithParam<CasDefaut> {};

TEST_P(OuvrageAbstraitDefauts, ReponseDeBase)
{
    OuvrageMinimal ouvrage;
    OuvrageAbstrait &base = ouvrage;
    EXPECT_TRUE(GetParam().verifie(base)) << GetParam().operation;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OuvrageAbstraitDefauts,
    ::testing::Values(
        CasDefaut{"QuitteAffichage", [](OuvrageAbstrait &o) { o.QuitteAffichage(); return true; }},
        CasDefaut{"OperationReservee", [](OuvrageAbstrait &o) { return !o.OperationReservee(); }},
        CasDefaut{"DonneSelection",
                  [](OuvrageAbstrait &o) {
                      // The base gives an empty text, where OuvrageLiens gives "choisi" for the
                      // same call.
                      return o.DonneSelection().EstVide();
                  }},
        CasDefaut{"VueAFocus", [](OuvrageAbstrait &o) { return !o.VueAFocus(); }},
        CasDefaut{"MetsCtrlDefinitions", [](OuvrageAbstrait &o) { o.MetsCtrlDefinitions(nullptr); return true; }},
        CasDefaut{"MetsCtrlDefinitionsListe",
                  [](OuvrageAbstrait &o) { o.MetsCtrlDefinitionsListe(nullptr); return true; }},
        CasDefaut{"ExecuteJavaScript",
                  [](OuvrageAbstrait &o) { o.ExecuteJavaScript(UniChaine(QStringLiteral("x()"))); return true; }},
        CasDefaut{"TraiteLienInterne",
                  [](OuvrageAbstrait &o) {
                      // Uses the very action that OuvrageLiens accepts, so the false here comes
                      // from the base's own answer and not from an unsuitable action.
                      return !o.TraiteLienInterne(nullptr, kActionBoutonPlus, {{"action", "BoutonPlus"}}, nullptr);
                  }},
        CasDefaut{"CacheBoutonInfo", [](OuvrageAbstrait &o) { o.CacheBoutonInfo(); return true; }},
        CasDefaut{"ACtrlDefinitions", [](OuvrageAbstrait &o) { return !o.ACtrlDefinitions(nullptr); }},
        CasDefaut{"OublieCtrlDefinitions", [](OuvrageAbstrait &o) { o.OublieCtrlDefinitions(nullptr); return true; }},
        CasDefaut{"PriseChangeUrl",
                  [](OuvrageAbstrait &o) { o.PriseChangeUrl(QUrl(QStringLiteral("qorvdico:action=x"))); return true; }}),
    [](::testing::TestParamInfo<CasDefaut> const &info) { return std::string(info.param.operation); });

// A work is a plain widget made without a parent, and the window reaches its
// own operations through the base.
TEST(OuvrageAbstrait, AppelsParLaBase)
{
    OuvrageLiens ouvrage;
    EXPECT_EQ(ouvrage.parent(), nullptr);
    // metaObject() names the nearest class that carries Q_OBJECT. The expected "QWidget" therefore
    // holds only while neither the interface nor the two test works declare the macro; adding it
    // to OuvrageAbstrait would change the name.
    EXPECT_STREQ(ouvrage.metaObject()->className(), "QWidget");
    OuvrageAbstrait &base = ouvrage;
    EXPECT_TRUE(base.TraiteLienInterne(nullptr, kActionBoutonPlus, {}, nullptr));
    EXPECT_FALSE(base.TraiteLienInterne(nullptr, kActionSynonyme, {}, nullptr));
    EXPECT_EQ(QString(base.DonneSelection()), QStringLiteral("choisi"));

    QUrl const url(QStringLiteral("qorvdico:action=synonyme&id=4"));
    base.PriseChangeUrl(url);
    // Read from the derived object after a call through the base, which shows that the slot is
    // virtual and passes the whole URL, query included.
    EXPECT_EQ(ouvrage.derniereUrl, url);
}

} // namespace

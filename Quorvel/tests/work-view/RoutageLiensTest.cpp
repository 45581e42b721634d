// The routing of a dictionaries page's internal links: window, then work
// controller, then application, the first that answers true ending it; the
// viewer's wrapper deleted on every path.

#include <memory>
#include <vector>

#include <QStringList>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/ObjetMonoplateforme.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/OuvrageNeutre.h"

namespace {

// Writes one call as a comparable line: "fenetre", 26 and the parameters action and id give
// "fenetre 26 action=ContenuConnexe&id=l'a=b". Sorting the pairs frees the line from the
// container's order. Without parameters the line keeps its trailing space, as in "fenetre 11 ".
// The parameters are filled in last, so a percent sign in a value is not taken for a place marker.
QString Ligne(char const *qui, int action, ParametresLien const &parametres)
{
    QStringList paires;
    for (auto const &[cle, valeur] : parametres)
        paires << QString::fromStdString(cle) + QLatin1Char('=') + QString::fromStdString(valeur);
    paires.sort();
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(qui)).arg(action).arg(paires.join(QLatin1Char('&')));
}

// The wrapper of a viewer, which notes its own deletion.
class SourceEssai : public ObjetMonoplateforme {
public:
    // The flag belongs to the test and must outlive the wrapper, since the destructor writes
    // through the pointer.
    explicit SourceEssai(bool *detruite) : detruite(detruite) {}
    ~SourceEssai() override { *detruite = true; }

private:
    bool *detruite;
};

class FenetreEssai : public IFenOuvrages {
public:
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override
    {
        // The call is noted before the answer is given, so a refusal is journaled too. The journal
        // pointer starts null and must be set before the first routed link.
        journal->append(Ligne("fenetre", action, parametres));
        ctrlRecu = ctrl;
        sourceRecue = source;
        return reponse;
    }
    QStringList *journal = nullptr;
    bool reponse = false;
    CtrlDictionnaires *ctrlRecu = nullptr;
    ObjetMonoplateforme *sourceRecue = nullptr;
};

class CtrlEssai : public essais::OuvrageNeutre<CtrlDictionnaires> {
public:
    // Shares the window's journal in the tests, so that a single list gives the order of calls
    // across both receivers.
    bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres) override
    {
        journal->append(Ligne("ctrl", action, parametres));
        return reponse;
    }
    QStringList *journal = nullptr;
    bool reponse = false;
};

struct CasRoutage {
    // What each receiver would answer if asked; a true behind an earlier true must never be
    // reached.
    bool fenetre, ctrl, appli;
    QStringList qui; // the receivers reached, in order
    bool resultat;
};

class RoutageLiens : public ::testing::TestWithParam<CasRoutage> {};

TEST_P(RoutageLiens, PremierQuiRepondEnFinit)
{
    CasRoutage const &cas = GetParam();
    AppliEnregistreuse appli;
    appli.MetsReponseLienInterne(cas.appli);
    QStringList journal;
    FenetreEssai fenetre;
    fenetre.journal = &journal;
    fenetre.reponse = cas.fenetre;
    CtrlEssai ctrl;
    ctrl.journal = &journal;
    ctrl.reponse = cas.ctrl;

    // The value holds an apostrophe and an equals sign, so a receiver that got it escaped, or
    // split again at "=", would journal a different line.
    ParametresLien const parametres{{"action", "ContenuConnexe"}, {"id", "l'a=b"}};
    bool detruite = false;
    // Made with new because the routing deletes it. After the call the pointer is only compared as
    // an address, never followed.
    auto *source = new SourceEssai(&detruite);
    bool const resultat = DistribueLienInterne(kActionContenuConnexe, parametres, fenetre, &ctrl, source);

    EXPECT_EQ(resultat, cas.resultat);
    EXPECT_TRUE(detruite);
    EXPECT_EQ(fenetre.sourceRecue, source);
    EXPECT_EQ(fenetre.ctrlRecu, &ctrl);
    QStringList attendu;
    for (QString const &qui : cas.qui) {
        // The application keeps its own record instead of writing to the journal, so it is left
        // out here: a case listing fenetre, ctrl and appli expects two journal lines.
        if (qui != QLatin1String("appli"))
            attendu << qui + QStringLiteral(" 26 action=ContenuConnexe&id=l'a=b");
    }
    EXPECT_EQ(journal, attendu);
    bool const appliAtteinte = cas.qui.contains(QStringLiteral("appli"));
    // Compared with a boolean and not just expected true, so the cases ending earlier also prove
    // that the application was not asked.
    EXPECT_EQ(appli.ARecu(QStringLiteral("TraiteLienInterne 26 action=ContenuConnexe&id=l'a=b")), appliAtteinte)
        << appli.Journal().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Receveurs, RoutageLiens,
    ::testing::Values(CasRoutage{true, true, true, {QStringLiteral("fenetre")}, true},
                      CasRoutage{true, false, false, {QStringLiteral("fenetre")}, true},
                      CasRoutage{false, true, true, {QStringLiteral("fenetre"), QStringLiteral("ctrl")}, true},
                      CasRoutage{false, false, true,
                                 {QStringLiteral("fenetre"), QStringLiteral("ctrl"), QStringLiteral("appli")},
                                 true},
                      CasRoutage{false, false, false,
                                 {QStringLiteral("fenetre"), QStringLiteral("ctrl"), QStringLiteral("appli")},
                                 false}));

// Without a controller the controller's turn is skipped; a null wrapper is
// allowed; without an application the routing ends with the controller.
TEST(RoutageLiensSansReceveurs, SansCtrlNiSourceNiAppli)
{
    QStringList journal;
    FenetreEssai fenetre;
    fenetre.journal = &journal;
    {
        // The inner block bounds the application's life: it is destroyed at the closing brace, and
        // the second half of the test runs without one.
        AppliEnregistreuse appli;
        appli.MetsReponseLienInterne(true);
        EXPECT_TRUE(DistribueLienInterne(kActionSynonyme, {}, fenetre, nullptr, nullptr));
        EXPECT_EQ(journal, QStringList{QStringLiteral("fenetre 11 ")});
        EXPECT_TRUE(appli.ARecu(QStringLiteral("TraiteLienInterne 11")));
    }
    // An assertion that stops the test, because the false expected below has a meaning only when
    // no application is left to answer.
    ASSERT_EQ(Appli::Instance(), nullptr);
    journal.clear();
    CtrlEssai ctrl;
    ctrl.journal = &journal;
    bool detruite = false;
    // Window and controller both keep their default answer, false, so the routing runs out of
    // receivers. The result is false and the wrapper is still deleted.
    EXPECT_FALSE(DistribueLienInterne(kActionAucune, {}, fenetre, &ctrl, new SourceEssai(&detruite)));
    EXPECT_TRUE(detruite);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("fenetre 32 "), QStringLiteral("ctrl 32 ")}));
}

// The declared base controller handles no page action.
TEST(RoutageLiensSansReceveurs, CtrlDeBaseNeTraiteRien)
{
    // The journal may stay null here: the qualified call below goes straight to CtrlDictionnaires
    // and bypasses the override that would write to it.
    CtrlEssai ctrl;
    EXPECT_FALSE(ctrl.CtrlDictionnaires::ExecuterActionQorvdico(kActionSynonyme, {{"action", "synonyme"}}));
}

} // namespace

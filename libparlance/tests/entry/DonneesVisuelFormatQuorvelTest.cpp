#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "libparlance/tests/entry/LiensFactices.h"

namespace {

using essais::Contextes;
using essais::LiensTemporaires;

class VisuelFactice : public visuel::DonneesVisuelFormatQuorvel {
public:
    std::shared_ptr<UniChaine> DonneNomTheme(uint32_t) const override { return nullptr; }
    uint32_t DonneNoThemeParent(uint32_t) const override { return 0; }
};

// The preferences of the two contexts: the monolingual one names the folder, the
// multilingual one names it too but switches the module off.
libparlance::LiensEntree LiensPrefs(Contextes const &ctx, UniChaine dossier)
{
    libparlance::LiensEntree liens;
    liens.cheminModuleVisuel = [dossier](ContextePerso const &) { return dossier; };
    ContextePerso const *desactive = &ctx.Multilingue();
    liens.moduleVisuelDesactive = [desactive](ContextePerso const &c) { return &c == desactive; };
    return liens;
}

TEST(DonneesVisuelFormatQuorvel, ModulePath)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    struct Cas {
        char const *nom;
        char16_t const *dossier;
        char16_t const *chemin;
    } const kCas[] = {
        {"dossier", u"/opt/visuel", u"/opt/visuel/ModuleVisuel.psi"},
        {"dossierAvecSeparateur", u"/opt/visuel/", u"/opt/visuel/ModuleVisuel.psi"},
        // An empty folder names no file: never one at the root.
        {"dossierVide", u"", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        LiensTemporaires const liens(LiensPrefs(ctx, UniChaine(c.dossier)));
        EXPECT_EQ(visuel::DonneesVisuelFormatQuorvel::CheminModule(ctx.Monolingue()), UniChemin(UniChaine(c.chemin)));
    }
    EXPECT_EQ(visuel::DonneesVisuelFormatQuorvel::CheminModule(ctx.Monolingue()), UniChemin());
}

TEST(DonneesVisuelFormatQuorvel, ModuleInstalled)
{
    // Fake contexts: only the links a case installs may read them.
    LiensTemporaires const sansLiens{libparlance::LiensEntree{}};
    Contextes const ctx;
    QTemporaryDir avec;
    QTemporaryDir sans;
    ASSERT_TRUE(avec.isValid() && sans.isValid());
    QFile module(avec.filePath("ModuleVisuel.psi"));
    ASSERT_TRUE(module.open(QIODevice::WriteOnly));
    module.close();

    struct Cas {
        char const *nom;
        QString dossier;
        bool monolingue; // the module is not switched off
        bool multilingue; // switched off
    } const kCas[] = {
        {"fichierPresent", avec.path(), true, false},
        {"fichierAbsent", sans.path(), false, false},
        {"dossierAbsent", avec.filePath("absent"), false, false},
        {"dossierVide", QString(), false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        LiensTemporaires const liens(LiensPrefs(ctx, UniChaine(c.dossier)));
        EXPECT_EQ(visuel::DonneesVisuelFormatQuorvel::ModuleEstInstallay(ctx.Monolingue()), c.monolingue);
        EXPECT_EQ(visuel::DonneesVisuelFormatQuorvel::ModuleEstInstallay(ctx.Multilingue()), c.multilingue);
    }
    // With no preferences linked, nothing is installed.
    EXPECT_FALSE(visuel::DonneesVisuelFormatQuorvel::ModuleEstInstallay(ctx.Monolingue()));
}

// The instance is the French module's: the engine forwards to it, and without that
// module there is none.
TEST(DonneesVisuelFormatQuorvel, InstanceOfTheFrenchModule)
{
    Contextes ctx;
    ContextePerso &contexte = const_cast<ContextePerso &>(ctx.Monolingue());
    EXPECT_EQ(visuel::DonneesVisuelFormatQuorvel::PreteInstance(), nullptr);
    visuel::DonneesVisuelFormatQuorvel::NouvelleInstance(contexte); // nothing to do

    std::unique_ptr<VisuelFactice> instance;
    ContextePerso const *recu = nullptr;
    bool francaisCharge = false;
    libparlance::LiensEntree liens;
    liens.creeDonneesVisuel = [&](ContextePerso &c) {
        if (!francaisCharge)
            return;
        recu = &c;
        instance = std::make_unique<VisuelFactice>();
    };
    liens.donneesVisuel = [&]() -> visuel::DonneesVisuelFormatQuorvel * {
        return francaisCharge ? instance.get() : nullptr;
    };
    LiensTemporaires const lies(liens);

    // Only the English module is loaded.
    visuel::DonneesVisuelFormatQuorvel::NouvelleInstance(contexte);
    EXPECT_EQ(recu, nullptr);
    EXPECT_EQ(visuel::DonneesVisuelFormatQuorvel::PreteInstance(), nullptr);

    francaisCharge = true;
    visuel::DonneesVisuelFormatQuorvel::NouvelleInstance(contexte);
    EXPECT_EQ(recu, &contexte);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(visuel::DonneesVisuelFormatQuorvel::PreteInstance(), instance.get());
    // Reached through its read interface, the instance computes the thematic path.
    visuel::AccesDonneesVisuel const &acces = *visuel::DonneesVisuelFormatQuorvel::PreteInstance();
    EXPECT_EQ(acces.DonneCheminThematique(1), nullptr);
}

} // namespace

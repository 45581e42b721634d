// The modules' combinations: the French text step of a preposition, the
// category mapping, the value tables against the staged data, and a module
// whose language folder lacks or damages its "Combi" folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/CodesHuffmanCombi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "modules/common/combinaisons/CombinaisonsModule.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/fr/CombinaisonsFR.h"

namespace {

using combinaisons::CategCombiDeCategorie;
using lexique::Categorie;

// The result stands for the preposition and any article it merges with: "de" before "le système"
// gives "du" alone. "de" elides before a vowel, accented or capital, and before a mute h ("homme")
// but not an aspirated one ("hibou"). The apostrophe comes back curly even when "d'" was given
// straight, and an empty word leaves the preposition as it is.
TEST(CombinaisonsModule, PrepositionFrancaiseDevantSonMot)
{
    struct Cas {
        char16_t const *preposition;
        char16_t const *mot;
        char16_t const *attendu;
    };
    for (Cas const &c : {Cas{u"de", u"commande", u"de"}, Cas{u"de", u"eau", u"d\u2019"},
                         Cas{u"de", u"Échec", u"d\u2019"}, Cas{u"de", u"homme", u"d\u2019"},
                         Cas{u"de", u"hibou", u"de"}, Cas{u"d'", u"environnement", u"d\u2019"},
                         Cas{u"de", u"le système", u"du"}, Cas{u"de", u"les paquets", u"des"},
                         Cas{u"à", u"le serveur", u"au"}, Cas{u"à", u"les utilisateurs", u"aux"},
                         Cas{u"à", u"distance", u"à"}, Cas{u"pour", u"eux", u"pour"}, Cas{u"de", u"", u"de"},
                         Cas{u"en", u"ligne", u"en"}})
        EXPECT_EQ(modules::fr::PrefixeCombiFR(c.preposition, c.mot), std::u16string(c.attendu))
            << std::string(UniChaine(c.mot).DonneUTF8().get());
}

TEST(CombinaisonsModule, CategoriesDesCombinaisons)
{
    struct Cas {
        Categorie categorie;
        int32_t attendue;
    };
    // Numbers 0 to 4 belong to five categories; the others tried here give -1, the auxiliary among
    // them although the verb has 2.
    for (Cas const &c : {Cas{Categorie::Nom, 0}, Cas{Categorie::Adjectif, 1}, Cas{Categorie::Verbe, 2},
                         Cas{Categorie::Adverbe, 3}, Cas{Categorie::NomPropre, 4}, Cas{Categorie::Preposition, -1},
                         Cas{Categorie::Determinant, -1}, Cas{Categorie::Auxiliaire, -1}, Cas{Categorie::Autre, -1}})
        EXPECT_EQ(CategCombiDeCategorie(c.categorie), c.attendue) << int(c.categorie);
}

TEST(CombinaisonsModule, LesTablesDonnentUnCodeAChaqueValeur)
{
    combinaisons::LangueCombi const &fr = modules::fr::DonneLangueCombiFR();
    std::array<TableHuffman, 8> tables;
    // RemplisTables takes an array of pointers, so the tables themselves must stay in place while
    // it fills them.
    std::array<TableHuffman *, 8> adresses{};
    for (size_t i = 0; i < 8; ++i)
        adresses[i] = &tables[i];
    // The folder path is empty: the tables and group names have to come out without any data file.
    combinaisons::AssistantCombiModule assistant(fr, UniChemin());
    assistant.RemplisTables(adresses.data());
    for (size_t i = 0; i < 8; ++i)
        for (int64_t v : fr.valeurs.tables[i])
            EXPECT_GE(tables[i].LongueurCode(v), 0) << "table " << i << " value " << v;
    // One number per preposition, and 0 for none.
    EXPECT_EQ(fr.valeurs.tables[2].size(), fr.valeurs.prepositions.size() + 1);
    EXPECT_EQ(assistant.DonneNomGroupe(3).Texte(), u"nom + préposition + nom");
    EXPECT_TRUE(assistant.DonneNomGroupe(0).EstVide());
    EXPECT_TRUE(assistant.DonneNomGroupe(99).EstVide());
    EXPECT_EQ(assistant.DonneLangue(), eLangue::Francais);
}

// A language folder holding a copy of the staged French data, damaged as asked.
class DossierCombi {
public:
    explicit DossierCombi(bool avecCombi)
    {
        // EXPECT, not ASSERT: a fatal assertion returns from its function and does not compile in
        // a constructor.
        EXPECT_TRUE(dossier.isValid());
        if (!avecCombi)
            return;
        QString const stage = qEnvironmentVariable("QUORVEL_STAGE_DIR") + "/LingFR/Combi";
        QDir().mkpath(dossier.path() + "/Combi");
        for (QString const &nom : QDir(stage).entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(stage + "/" + nom, dossier.path() + "/Combi/" + nom)) << nom.toStdString();
    }
    void Tronque(char const *nom, qint64 taille)
    {
        QFile f(dossier.path() + "/Combi/" + nom);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // min keeps a shorter file as it is, since resize would otherwise lengthen it.
        ASSERT_TRUE(f.resize(std::min(taille, f.size())));
    }
    UniChemin Chemin() const { return UniChemin(UniChaine(dossier.path())); }

    // Deletes the folder on destruction, so a DossierCombi has to be declared before the module
    // that reads from it and so outlive it.
    QTemporaryDir dossier;
};

TEST(CombinaisonsModule, SansDossierCombiLeModuleResteUtilisable)
{
    DossierCombi d(false);
    modules::ModuleLangue module(eLangue::Francais, d.Chemin());
    EXPECT_EQ(module.DonneCtrlCombi(), nullptr);
    // Asked a second time, since a failed load must give the same null answer and leave the module
    // usable.
    EXPECT_EQ(module.DonneCtrlCombi(), nullptr);
    EXPECT_TRUE(module.EstUtilisable());
}

TEST(CombinaisonsModule, LesDonneesInstalleesSeLisentEtSeDecodent)
{
    DossierCombi d(true);
    modules::ModuleLangue module(eLangue::Francais, d.Chemin());
    // Borrowed from the module; LisCombi below, by contrast, hands over objects that the caller
    // must delete.
    CtrlCombi const *ctrl = module.DonneCtrlCombi();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_GT(ctrl->DonneNbCombisDonnees(), 1000);
    EXPECT_TRUE(ctrl->ATraductions());
    EXPECT_EQ(ctrl->DonnePreposition(1), nbk::ChaineN(u"de"));
    EXPECT_EQ(ctrl->DonneNoPreposition(nbk::ChaineN(u"d'")), 2);
    // Every record decodes with the module's tables: a root, one branch whose
    // relation is a group of the language.
    int32_t const n = ctrl->DonneNbCombisDonnees();
    // Reads a sample: with n = 1700 the step is 3, which makes 567 records. max keeps the step at
    // 1 when n is under 500, where a step of 0 would never end.
    for (int32_t i = 0; i < n; i += std::max(1, n / 500)) {
        std::unique_ptr<Combi> c(ctrl->LisCombi(nullptr, i, CtrlCombi::kModeAffichage));
        ASSERT_NE(c, nullptr) << i;
        ASSERT_NE(c->DonneRacine(), nullptr) << i;
        ASSERT_EQ(c->DonneRacine()->DonneNbBranches(), 1u) << i;
        uint8_t const relation = c->DonneRacine()->DonneBranche(0)->relation;
        EXPECT_GE(relation, 1) << i;
        EXPECT_LE(relation, 7) << i;
    }
}

TEST(CombinaisonsModule, DesFichiersAbimesNeDonnentRienSansErreur)
{
    for (char const *nom : {"Combi.04.psi", "Combi.07.psi", "Combi.08.psi", "Combi.01.psi", "Combi.10.psi"}) {
        SCOPED_TRACE(nom);
        DossierCombi d(true);
        d.Tronque(nom, 9);
        modules::ModuleLangue module(eLangue::Francais, d.Chemin());
        CtrlCombi const *ctrl = module.DonneCtrlCombi();
        // Unlike a missing folder, a file cut to 9 bytes must still give a controller.
        ASSERT_NE(ctrl, nullptr);
        // LisCombi may return null here, which delete accepts. The results are not compared with
        // anything: the loop only shows that 200 reads over damaged data come back.
        for (int32_t i = 0; i < 200; ++i)
            delete ctrl->LisCombi(nullptr, i, CtrlCombi::kModeAffichage);
        CitationAffichee citation;
        ctrl->LisCitation(0, citation);
    }
}

} // namespace

// The catalogue's settings sets (defaults, recommended values, predefined sets),
// its purpose-made profiles, first-run personalisation and derived values, on
// the real catalogue with recording language objects whose sets each put their
// setting "niveau" at a value of their own.

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "libcorekit/settings/JeuxDeReglages.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/tests/catalogue/LangueJeuxEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

using essai_jeux::Journal;
using essai_jeux::LangueJeux;
using essai_jeux::ValeursJeux;

// Unicode code points in decimal: 8201 is 0x2009, 8239 is 0x202F. The default and the shared
// recommended value are both kFine, so the tests first put kFineInsecable: 8201 afterwards means
// that the shared value was applied, 8239 that it was left alone.
constexpr int kFine = 8201;
constexpr int kFineInsecable = 8239;

// The string is copied inside the return expression, while whatever DonneUTF8() returned is still
// alive; keeping the bare pointer past that point could leave it dangling. Results as std::string
// also print readably when a check fails.
std::string Texte(UniChaine const &u)
{
    return std::string(u.DonneUTF8().get());
}

// The encoding is named explicitly because some of the texts used here, such as "/caché" or "«",
// are not plain ASCII.
UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// One catalogue with all it depends on; most cases build a fresh one so that no value leaks from
// one to the next. The order of the members matters: the catalogue is built from the context, and
// its language objects write to the journal, so both are declared before it and destroyed after
// it.
struct Banc {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    Journal journal;
    ReglagesLing r{contexte};

    // Hands the catalogue a recording object and keeps a plain pointer for the test to look at.
    // The label starts each journal line of the object, such as "a.ReglagesDeDefaut". The order of
    // the calls counts: some queries answer from the first object of a language, others from the
    // last.
    LangueJeux *Ajoute(eLangue langue, std::string etiquette, ValeursJeux valeurs = {})
    {
        auto objet = std::make_unique<LangueJeux>(langue, std::move(etiquette), journal, valeurs);
        // Taken before the move, which leaves objet empty. The catalogue owns the object from then
        // on, so the pointer must not be deleted here nor used once the bench is gone.
        LangueJeux *p = objet.get();
        r.AjouteReglagesMonolingues(std::move(objet), false);
        return p;
    }

    // A node of the catalogue by its dotted key; fails the test when absent.
    Reglage *Cle(std::string cle) const
    {
        // The key comes by value so that it can be rewritten in place:
        // "reglages.auteur.langueMaternelle" is looked up as "reglages/auteur/langueMaternelle".
        // The tests keep to dots, the form that DonneCle(u'.') gives back.
        for (char &c : cle)
            if (c == '.')
                c = '/';
        Reglage *reglage = r.ReglagePourCle(U(cle.c_str()));
        // An ASSERT cannot be used in a function that returns a value, so a missing key is
        // recorded as a failure and the null still goes back to the caller. The accessors below
        // use the result at once and need a key that exists.
        EXPECT_NE(reglage, nullptr) << cle;
        return reglage;
    }
    int Entier(char const *cle) const { return Cle(cle)->ValeurEntier(); }
    bool Booleen(char const *cle) const { return Cle(cle)->ValeurBooleen(); }
    std::string Chaine(char const *cle) const { return Texte(Cle(cle)->ValeurChaine()); }

    Reglage *Espaces() const { return r.PanneauTypoEspaces(); }
    // Number 1 holds the answer about the mother tongue, the one that completing the
    // personalisation copies into "reglages.auteur.langueMaternelle". It is not the node that
    // DonneReglagesPersonnalisation puts first in its list; that one is number 0.
    Reglage *Question() const { return r.ReglagePersonnalisation(ReglagesLing::typReglagePersonnalisation{1}); }
    void EspaceFine(int valeur) { Cle("reglages.espacements.carEspaceFine")->MetsValeur(valeur); }
};

// The catalogue's settings and its objects' settings, position by position.
bool MemesValeurs(ReglagesLing const &a, ReglagesLing const &b)
{
    // The qualified call runs the comparison of the base class whatever ReglagesLing itself
    // defines; the language objects are then compared separately below.
    if (!a.Reglages::Egal(b))
        return false;
    auto const oa = a.DonneReglagesMonolingues();
    auto const ob = b.DonneReglagesMonolingues();
    if (oa.size() != ob.size())
        return false;
    // The sizes are known to be equal here, so the index is valid in both lists. The objects are
    // compared by content, since a catalogue and its copy hold different pointers, and the same
    // objects in another order would count as a difference.
    for (std::size_t i = 0; i < oa.size(); ++i)
        if (!oa[i]->Egal(*ob[i]))
            return false;
    return true;
}

// Counts whole lines only, so "a.UsageInformel" does not match "a'.UsageInformel": that is how a
// test tells what was asked of an object from what was asked of its copy.
std::size_t Compte(Journal const &journal, std::string const &ligne)
{
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), ligne));
}

// ---- The default set ----

// Every setting the set lists is put back, every other keeps its value, and the
// language objects apply theirs.
TEST(ReglagesLingDefauts, AppliqueChaqueReglageListeEtLaisseLesAutres)
{
    Banc b;
    LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
    // Fetched before anything is changed. Its entries give both the node and the expected value,
    // so the same list serves to move the settings away and to check that they came back.
    jeux_de_reglages::JeuDeReglages const jeu = b.r.DonneJeuDeReglagesDeDefaut();
    // The exact size is part of the check: a default added to or removed from the catalogue's
    // table has to be reflected here.
    ASSERT_EQ(jeu.size(), 113u);
    // The order of the table, the shared recommended value last.
    EXPECT_EQ(Texte(jeu.front().DonneReglage()->DonneCle(u'.')), "reglages.auteur.langueMaternelle");
    EXPECT_EQ(Texte(jeu.back().DonneReglage()->DonneCle(u'.')), "reglages.espacements.carEspaceFine");
    EXPECT_TRUE(jeu.back().DonneExpression() == kFine);

    // Every listed setting moved away from its default (and a few unlisted ones).
    for (auto const &e : jeu) {
        // The new value is derived from the listed one so that it must differ: a true becomes
        // false, 120 becomes 121, a text becomes "xyz".
        Reglage *n = e.DonneReglage();
        std::visit(
            [n](auto const &v) {
                using V = std::decay_t<decltype(v)>;
                // The branches have to be chosen at compile time, because !v or v + 1 need not
                // compile for every type held. A value of some other type would match no branch
                // and leave its setting unmoved, which the check after the visit would report.
                if constexpr (std::is_same_v<V, bool>)
                    n->MetsValeur(!v);
                else if constexpr (std::is_same_v<V, int>)
                    n->MetsValeur(v + 1);
                else if constexpr (std::is_same_v<V, UniChaine>)
                    n->MetsValeur(UniChaine(u"xyz"));
            },
            e.DonneExpression()());
        // Proves that the change took hold. Without it, a setting that ignored MetsValeur would
        // look as if it had been reset later on.
        EXPECT_FALSE(jeux_de_reglages::EstEgal(n, e.DonneExpression())()) << Texte(n->DonneCle(u'.'));
    }
    // From here to the call, settings that the default set does not list get recognisable values;
    // they must still be there afterwards. The object's "niveau" is the exception: it is outside
    // the list too, but the object resets it itself.
    b.Cle("preferences.interfaceGenerale.localeAffichage")->MetsValeur(3);
    b.Cle("dicoPerso.chaineDicoPerso")->MetsValeur(U("perso"));
    b.Cle("dicoPerso.chaineDicoAlerte")->MetsValeur(U("alertes"));
    b.Cle("reglages.langueMaternelleInitialisay")->MetsValeur(true);
    b.Cle("preferences.interfaceGeneraleQW.couleurSurlignes")->MetsValeur(U("#123456"));
    b.Cle("reglages.plateforme")->MetsValeur(2);
    b.Cle("alertesMasquees.cheminAlertesMasquees")->MetsValeur(U("/caché"));
    fr->Niveau()->MetsValeur(99);

    b.r.ReglagesDeDefaut();

    for (auto const &e : jeu)
        EXPECT_TRUE(jeux_de_reglages::EstEgal(e.DonneReglage(), e.DonneExpression())())
            << Texte(e.DonneReglage()->DonneCle(u'.'));
    // The loop above only compares the catalogue with its own set, so a wrong value in the table
    // would pass it. These literal values pin a few defaults independently.
    EXPECT_EQ(b.Entier("preferences.correcteur.caches.intervalleEnregistrement"), 120);
    EXPECT_EQ(b.Entier("reglages.lisibilite.phrasesLongues.nbMots"), 40);
    EXPECT_EQ(b.Entier("reglages.style.repetitions.empan"), 50);
    EXPECT_EQ(b.Chaine("reglages.balises.baliseOuvrante"), "<");
    EXPECT_EQ(b.Entier("reglages.espacements.carEspaceFine"), kFine);
    EXPECT_EQ(b.Entier("reglages.auteur.langueMaternelle"), 0);
    EXPECT_EQ(b.Chaine("preferences.correcteur.caches.cheminDossier"),
              Texte(UniChaine(EmplacementFichiers::RepDocumentsTravail(b.contexte))));

    EXPECT_EQ(b.Entier("preferences.interfaceGenerale.localeAffichage"), 3);
    EXPECT_EQ(b.Chaine("dicoPerso.chaineDicoPerso"), "perso");
    EXPECT_EQ(b.Chaine("dicoPerso.chaineDicoAlerte"), "alertes");
    EXPECT_TRUE(b.Booleen("reglages.langueMaternelleInitialisay"));
    EXPECT_EQ(b.Chaine("preferences.interfaceGeneraleQW.couleurSurlignes"), "#123456");
    EXPECT_EQ(b.Entier("reglages.plateforme"), 2);
    EXPECT_EQ(b.Chaine("alertesMasquees.cheminAlertesMasquees"), "/caché");
    // The catalogue's list does not hold this setting, so the value can only have come back
    // through the object, and the journal shows that it was asked exactly once.
    EXPECT_EQ(fr->ValeurNiveau(), fr->valeurs.defaut);
    EXPECT_EQ(Compte(b.journal, "a.ReglagesDeDefaut"), 1u);
}

// A copy of the catalogue resets its own nodes, not the source's.
TEST(ReglagesLingDefauts, UneCopieRevientAuxSiensSeulement)
{
    Banc b;
    b.EspaceFine(kFineInsecable);
    // Clone() returns a bare pointer to the base type, which the test takes over. The downcast on
    // the next line is valid only as long as the clone is really a ReglagesLing.
    std::unique_ptr<ReglagesLinguistiques> copie(b.r.Clone());
    auto &c = static_cast<ReglagesLing &>(*copie);
    c.ReglagesDeDefaut();
    // Both catalogues held the non-breaking thin space before the call. If the copy's default set
    // still pointed at the nodes of the source, the two results would be swapped.
    EXPECT_EQ(c.CarEspaceFine(), ReglagesLing::kEspaceFine);
    EXPECT_EQ(b.r.CarEspaceFine(), ReglagesLing::kEspaceFineInsecable);
}

// The working-documents folder is the one of the personal files; when it cannot
// be determined (the user is alerted) the defaults still apply, with an empty
// folder that loading the settings repairs.
TEST(ReglagesLingDefauts, DossierDeTravailIntrouvable)
{
    for (bool trouve : {true, false}) {
        SCOPED_TRACE(trouve);
        ::testing::NiceMock<fixture::ServicesExternesFake> services;
        // Installed before the bench is built, because the folder is asked for while the catalogue
        // is being constructed.
        fixture::ServicesInstalles installes(&services);
        // Done before and after each pass: the two passes expect different folders, so neither may
        // see one worked out earlier, and later tests must not inherit the one from this temporary
        // directory.
        EmplacementFichiers::OublieDossiersCalcules();
        QTemporaryDir racine;
        QString const profil = racine.filePath("profil");
        if (trouve)
            ON_CALL(services, DonneDossierDonneesItinerant()).WillByDefault(::testing::Return(UniChemin(profil)));
        else
            ON_CALL(services, DonneDossierDonneesItinerant()).WillByDefault([]() -> UniChemin {
                throw std::runtime_error("pas de dossier");
            });
        // The alert belongs to the failure alone: none when the folder is found, exactly one when
        // the service throws. The expectation must stand before the construction that triggers it.
        EXPECT_CALL(services, AlerteParDeleguay(::testing::_)).Times(trouve ? 0 : 1);
        // Held by pointer so that the construction can sit inside ASSERT_NO_THROW and the bench
        // still outlive that statement.
        std::unique_ptr<Banc> b;
        ASSERT_NO_THROW(b = std::make_unique<Banc>());
        EXPECT_EQ(b->Chaine("preferences.correcteur.caches.cheminDossier"),
                  trouve ? (profil + "/CacheCorrecteur").toStdString() : "");
        // Checked in both passes: failing to find the folder must not stop the remaining defaults
        // from being applied.
        EXPECT_EQ(b->Entier("preferences.correcteur.caches.intervalleEnregistrement"), 120);
        b.reset();
        EmplacementFichiers::OublieDossiersCalcules();
    }
}

// ---- Sets of a language and predefined sets ----

TEST(ReglagesLingJeux, JeuxDUneLangueSelonLeGenre)
{
    Banc b;
    b.Ajoute(eLangue::Francais, "a");
    // A second French object with values of its own, so that the answer shows which of the two was
    // asked: 22 comes from "b", while "a" would give its default informal value.
    LangueJeux *fr2 = b.Ajoute(eLangue::Francais, "b", {.informel = 22, .soigne = 23, .maximale = 24, .minimale = 25});
    b.Ajoute(eLangue::Anglais, "c");
    struct Cas {
        int genre;
        eLangue langue;
        std::optional<int> valeur; // the value the one element gives, none: empty
    };
    // The kinds 2 to 5 stand for informal, careful, maximal and minimal, hence 22 to 25 for
    // French. Kind 1 is empty here although ReglagesPredefinis accepts it, 0 and 6 lie on either
    // side of the range, and eLangue::Autre has no object.
    Cas const cas[] = {
        {2, eLangue::Francais, 22}, {3, eLangue::Francais, 23}, {4, eLangue::Francais, 24},
        {5, eLangue::Francais, 25}, {2, eLangue::Anglais, 12},  {1, eLangue::Francais, std::nullopt},
        {0, eLangue::Francais, std::nullopt}, {6, eLangue::Francais, std::nullopt},
        {2, eLangue::Autre, std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::to_string(c.genre) + " " + std::to_string(static_cast<int>(c.langue)));
        auto const jeu = b.r.DonneJeuDeReglages(static_cast<ReglagesLing::eReglagesPredefinis>(c.genre), c.langue);
        if (!c.valeur) {
            EXPECT_TRUE(jeu.empty());
            continue;
        }
        ASSERT_EQ(jeu.size(), 1u);
        EXPECT_TRUE(jeu[0].DonneExpression() == *c.valeur);
        // The last object of the language answers.
        if (c.langue == eLangue::Francais) {
            EXPECT_EQ(jeu[0].DonneReglage(), fr2->Niveau());
        }
    }
}

// Predefined sets 2 to 5 touch only the language objects; 1 also the shared
// recommended values; any other value nothing.
TEST(ReglagesLingJeux, ReglagesPredefinis)
{
    struct Cas {
        int genre;
        int niveau; // the French object's "niveau" afterwards
        int espaceFine;
    };
    // A default instance gives the same values as the objects that Ajoute builds without explicit
    // ones, so the expectations follow the fixture if its numbers change.
    ValeursJeux const v;
    // The -1 in the last three rows is the starting value put into "niveau" below, so it means
    // untouched. Only kind 1 brings the thin space back from 8239 to 8201.
    Cas const cas[] = {
        {1, v.conseille, kFine}, {2, v.informel, kFineInsecable}, {3, v.soigne, kFineInsecable},
        {4, v.maximale, kFineInsecable}, {5, v.minimale, kFineInsecable}, {0, -1, kFineInsecable},
        {6, -1, kFineInsecable}, {-3, -1, kFineInsecable},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.genre);
        Banc b;
        LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
        LangueJeux *en = b.Ajoute(eLangue::Anglais, "b");
        // A starting value outside the sets: if one of them used -1, applying it could not be told
        // from doing nothing.
        fr->Niveau()->MetsValeur(-1);
        en->Niveau()->MetsValeur(-1);
        b.EspaceFine(kFineInsecable);
        b.r.ReglagesPredefinis(static_cast<ReglagesLing::eReglagesPredefinis>(c.genre));
        EXPECT_EQ(fr->ValeurNiveau(), c.niveau);
        EXPECT_EQ(en->ValeurNiveau(), c.niveau);
        EXPECT_EQ(b.Entier("reglages.espacements.carEspaceFine"), c.espaceFine);
    }
}

TEST(ReglagesLingJeux, ReglagesConseillesSousSesTroisFormes)
{
    ValeursJeux const v;
    struct Cas {
        char const *nom;
        // The call is stored as a function of the bench because each case runs on a new one, which
        // does not exist yet when the table is built.
        std::function<void(Banc &)> appel;
        int espaceFine;
        int niveauFr;
        int niveauEn;
    };
    // The boolean decides on the shared values, whether or not the language has an object:
    // eLangue::Autre with true still sets the thin space. The form with a panel identifier changes
    // only the language's object, and only if it has that panel. Two null nodes mean everything; a
    // parent alone means nothing.
    Cas const cas[] = {
        {"langue avec les partagés", [](Banc &b) { b.r.ReglagesConseilles(eLangue::Francais, true); }, kFine,
         v.conseille, -1},
        {"langue sans les partagés", [](Banc &b) { b.r.ReglagesConseilles(eLangue::Anglais, false); },
         kFineInsecable, -1, v.conseille},
        {"langue sans objet", [](Banc &b) { b.r.ReglagesConseilles(eLangue::Autre, true); }, kFine, -1, -1},
        {"panneau que la langue a", [](Banc &b) { b.r.ReglagesConseilles(kPanneauLanguePonctuation, eLangue::Francais); },
         kFineInsecable, v.conseille, -1},
        {"panneau que la langue n'a pas",
         [](Banc &b) { b.r.ReglagesConseilles(kPanneauLangueConfusions, eLangue::Francais); }, kFineInsecable, -1,
         -1},
        {"identifiant hors de la liste",
         [](Banc &b) { b.r.ReglagesConseilles(static_cast<IdPanneauReglages>(99), eLangue::Francais); },
         kFineInsecable, -1, -1},
        {"tout", [](Banc &b) { b.r.ReglagesConseilles(static_cast<Reglage *>(nullptr), nullptr); }, kFine,
         v.conseille, v.conseille},
        {"parent sans panneau", [](Banc &b) { b.r.ReglagesConseilles(b.Espaces(), nullptr); }, kFineInsecable, -1,
         -1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
        LangueJeux *en = b.Ajoute(eLangue::Anglais, "b");
        fr->Niveau()->MetsValeur(-1);
        en->Niveau()->MetsValeur(-1);
        b.EspaceFine(kFineInsecable);
        // Adding the objects and preparing the values may leave entries; cleared here, the journal
        // holds only what the call under test caused.
        b.journal.clear();
        c.appel(b);
        EXPECT_EQ(b.Entier("reglages.espacements.carEspaceFine"), c.espaceFine);
        EXPECT_EQ(fr->ValeurNiveau(), c.niveauFr);
        EXPECT_EQ(en->ValeurNiveau(), c.niveauEn);
        // For this case unchanged values are not enough: the objects must not even have been
        // asked. In the other cases an object may be called without any effect, so the journal is
        // not compared.
        if (std::string(c.nom) == "parent sans panneau") {
            EXPECT_TRUE(b.journal.empty());
        }
    }
}

// The shared recommended values, all of them or those of one panel's node.
TEST(ReglagesLingJeux, ConseillesPartagesParPanneau)
{
    Banc b;
    LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
    // The cast gives the null pointer the type of a settings node, which selects the overload
    // meant here; null then stands for all the panels.
    auto const tout = b.r.DonneJeuDeReglagesConseilles(static_cast<Reglage const *>(nullptr));
    ASSERT_EQ(tout.size(), 1u);
    EXPECT_EQ(tout[0].first, kPanneauTypoEspaces);
    ASSERT_EQ(tout[0].second.size(), 1u);
    EXPECT_EQ(Texte(tout[0].second[0].DonneReglage()->DonneCle(u'.')), "reglages.espacements.carEspaceFine");
    EXPECT_TRUE(tout[0].second[0].DonneExpression() == kFine);
    // A node under "Espaces" takes it; another node does not.
    EXPECT_EQ(b.r.DonneJeuDeReglagesConseilles(static_cast<Reglage const *>(fr->SousPanneauEspaces())).size(), 1u);
    // The "Espaces" node itself yields nothing, only a panel lying under it does. A caller that
    // passes the parent in place of the sub-panel therefore gets an empty set.
    EXPECT_TRUE(b.r.DonneJeuDeReglagesConseilles(static_cast<Reglage const *>(b.Espaces())).empty());
    EXPECT_TRUE(b.r.DonneJeuDeReglagesConseilles(static_cast<Reglage const *>(fr->reglagePonctuation)).empty());
}

// Whether the button would change anything, tried on a copy: the catalogue and
// its objects never change.
TEST(ReglagesLingJeux, BoutonValeursConseilleesActif)
{
    ValeursJeux const v;
    // Names the pair of nodes passed to the call: parent with its sub-panel, parent alone,
    // neither, or a panel of the language without a parent.
    enum Noeuds { EspacesEtSousPanneau, EspacesSeul, Rien, PonctuationSansParent };
    struct Cas {
        char const *nom;
        Noeuds noeuds;
        int espaceFine;
        int niveau;
        bool actif;
    };
    // The answer depends on what the chosen nodes cover. With 8239 in the thin space and "niveau"
    // already as recommended, the spaces panel and the whole catalogue answer true, but the
    // punctuation panel answers false, since the thin space is not among its values.
    Cas const cas[] = {
        {"espaces, fine à changer", EspacesEtSousPanneau, kFineInsecable, v.conseille, true},
        {"espaces, tout conseillé", EspacesEtSousPanneau, kFine, v.conseille, false},
        {"espaces, niveau à changer", EspacesEtSousPanneau, kFine, 3, true},
        {"parent sans panneau", EspacesSeul, kFineInsecable, 3, false},
        {"tout, à changer", Rien, kFineInsecable, v.conseille, true},
        {"tout, conseillé", Rien, kFine, v.conseille, false},
        {"tout, niveau à changer", Rien, kFine, 3, true},
        {"panneau de la langue, fine à changer", PonctuationSansParent, kFineInsecable, v.conseille, false},
        {"panneau de la langue, niveau à changer", PonctuationSansParent, kFine, 3, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
        b.EspaceFine(c.espaceFine);
        fr->Niveau()->MetsValeur(c.niveau);
        // A full copy made once the values are in place; comparing it after the call shows that
        // trying the set left no trace in the real catalogue.
        ReglagesLing const avant(b.r);
        Reglage *parent = nullptr;
        Reglage *panneau = nullptr;
        switch (c.noeuds) {
        case EspacesEtSousPanneau:
            panneau = fr->SousPanneauEspaces();
            parent = panneau->DonneParent();
            // Checks the assumption of the case itself: if the sub-panel hung elsewhere, the call
            // would be testing another situation.
            ASSERT_EQ(parent, b.Espaces());
            break;
        case EspacesSeul: parent = b.Espaces(); break;
        case Rien: break;
        // at() throws when the object has no such panel, where the index operator would insert a
        // null entry and let the case go on with it. The parent stays null.
        case PonctuationSansParent: panneau = fr->panneaux.at(static_cast<eTypePrefsLing>(7)); break;
        }
        EXPECT_EQ(b.r.BoutonValeursConseilleesActif(parent, panneau), c.actif);
        EXPECT_TRUE(MemesValeurs(avant, b.r));
    }
}

TEST(ReglagesLingJeux, TrouveItemsSelectionnes)
{
    ValeursJeux const v;
    struct Cas {
        char const *nom;
        bool avecLangue;
        ValeursJeux valeurs;
        int niveau;
        int espaceFine;
        uint16_t masque;
        bool soigneEssaye; // careful usage tried on a copy
    };
    // Each bit is 1 shifted by the kind: 0x0002 recommended, 0x0004 informal, 0x0008 careful,
    // 0x0010 maximal, 0x0020 minimal. Recommended combines with minimal (0x0022). Among the others
    // one bit at most is set: with informal and minimal both at 41 only 0x0020 comes out, and with
    // informal, careful and maximal all at 40 only 0x0004.
    Cas const cas[] = {
        {"sans langue, fine conseillée", false, v, 0, kFine, 0x0022, false},
        {"sans langue, fine insécable", false, v, 0, kFineInsecable, 0x0020, false},
        {"conseillé", true, v, v.conseille, kFine, 0x0002, true},
        {"conseillé sauf la fine", true, v, v.conseille, kFineInsecable, 0x0000, true},
        {"usage informel", true, v, v.informel, kFineInsecable, 0x0004, false},
        {"informel, soigné et maximal égaux", true, {.informel = 40, .soigne = 40, .maximale = 40}, 40, kFine,
         0x0004, false},
        {"usage soigné", true, v, v.soigne, kFineInsecable, 0x0008, true},
        {"sensibilité maximale", true, v, v.maximale, kFineInsecable, 0x0010, true},
        {"sensibilité minimale", true, v, v.minimale, kFineInsecable, 0x0020, false},
        {"minimale et informel égaux", true, {.informel = 41, .minimale = 41}, 41, kFine, 0x0020, false},
        {"minimale et conseillé égaux", true, {.conseille = 42, .minimale = 42}, 42, kFine, 0x0022, false},
        {"aucun", true, v, 77, kFine, 0x0000, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        // Without a language object the minimal set has nothing to change and so counts as already
        // in place, which is why both cases without a language carry 0x0020.
        LangueJeux *fr = c.avecLangue ? b.Ajoute(eLangue::Francais, "a", c.valeurs) : nullptr;
        if (fr != nullptr)
            fr->Niveau()->MetsValeur(c.niveau);
        b.EspaceFine(c.espaceFine);
        ReglagesLing const avant(b.r);
        // Emptied after the reference copy is made, so that anything recorded while copying is not
        // mistaken for the work of the call.
        b.journal.clear();
        EXPECT_EQ(b.r.TrouveItemsSelectionnes(), c.masque);
        EXPECT_TRUE(MemesValeurs(avant, b.r));
        if (fr != nullptr) {
            // Only copies ("a'") were asked to apply a set.
            EXPECT_EQ(Compte(b.journal, "a.UsageInformel") + Compte(b.journal, "a.SensibiliteMinimale"), 0u);
            // The minimal set is tried exactly once in every case with a language, whatever the
            // answer turns out to be.
            EXPECT_EQ(Compte(b.journal, "a'.SensibiliteMinimale"), 1u);
            // Careful usage is tried only if neither minimal nor informal matched. Matching the
            // recommended values does not cut the search short: with "niveau" as recommended and
            // kFine, the careful set is still tried.
            EXPECT_EQ(Compte(b.journal, "a'.UsageSoigne") != 0, c.soigneEssaye);
        }
    }
}

// ---- Profiles ----

TEST(ReglagesLingProfils, ChaqueProfil)
{
    using Valeur = std::variant<bool, int, char const *>;
    // One row per profile: whether it starts from the defaults, the shared settings it must leave
    // at a given value, and what it asks of the language object, in order.
    struct Cas {
        char const *nom;
        std::function<void(ReglagesLing &)> profil;
        bool remetLesDefauts;
        std::vector<std::pair<char const *, Valeur>> partages;
        std::vector<std::string> langue; // the object's journal after the call, defaults excepted
    };
    constexpr char const *kLangueMaternelle = "reglages.auteur.langueMaternelle";
    constexpr char const *kFinDePhrase = "reglages.general.retourDeChariotEstFinDePhrase";
    constexpr char const *kFinDeParagraphe = "reglages.general.retourDeChariotEstFinDeParagraphe";
    ValeursJeux const v;
    // An empty list of shared settings is a statement too: the five settings checked at the end of
    // the loop must then hold their defaults after a reset, or the values put in beforehand.
    Cas const cas[] = {
        {"défaut du service", [](ReglagesLing &r) { r.MetsReglagesDeDefautServiceLibparlance(); }, true, {}, {}},
        {"service", [](ReglagesLing &r) { r.MetsReglagesServiceLibparlance(); }, false, {{kLangueMaternelle, 2}},
         {"a.MetsReglagesServiceLibparlance"}},
        {"anonymisation", [](ReglagesLing &r) { r.MetsReglagesAnonymisation(); }, false, {{kFinDePhrase, true}}, {}},
        {"annotation", [](ReglagesLing &r) { r.MetsReglagesAnnotation(); }, true, {{kLangueMaternelle, 8}},
         {"a.MetsReglagesAnnotation"}},
        {"compilation des définitions", [](ReglagesLing &r) { r.MetsReglagesCompilDicoDefRefSlmt(); }, false, {},
         {"a.MetsReglagesCompilDicoDefRefSlmt"}},
        {"compilation",
         [](ReglagesLing &r) {
             // The distinct numbers 2 and 3 show in the journal as "(2,3)", so swapped arguments
             // would be noticed.
             r.MetsReglagesCompilation(static_cast<eChoixReformeOrthog>(2), static_cast<eChoixAmbigReforme>(3));
         },
         true, {}, {"a.UsageInformel", "a.MetsReglagesCompilation(2,3)"}},
        {"résumés anglais", [](ReglagesLing &r) { r.MetsReglagesCompilationResumeEN(7); }, true, {},
         {"a.MetsReglagesCompilationResumeEN(7)"}},
        {"combinaisons", [](ReglagesLing &r) { r.MetsReglagesCompileCombis(true); }, true, {},
         {"a.MetsReglagesCompileCombis(1)"}},
        {"extraction", [](ReglagesLing &r) { r.MetsReglagesExtraction(4); }, true, {{kLangueMaternelle, 4}},
         {"a.MetsReglagesExtraction"}},
        {"pronoms féminins", [](ReglagesLing &r) { r.MetsReglagesPronomsFeminin(); }, true, {},
         {"a.UsageInformel", "a.MetsReglagesPronomsFeminin"}},
        {"Paravel", [](ReglagesLing &r) { r.MetsReglagesParavel(); }, true, {{kLangueMaternelle, 6}},
         {"a.MetsReglagesParavel"}},
        {"tactile",
         [](ReglagesLing &r) {
             // The four arguments part ways: the alphabet, 3, goes into the shared setting, and
             // the object receives the rest, recorded as "(1,5,9)".
             r.MetsReglagesTouch(true, static_cast<ReglagesLing::typAlphabetPhonetique>(3), static_cast<typRegion>(5),
                                 9);
         },
         true, {{"reglages.phonetique.alphabet", 3}}, {"a.MetsReglagesTouch(1,5,9)"}},
        {"vérification des combinaisons", [](ReglagesLing &r) { r.MetsReglagesVerifsCombis(2); }, true,
         {{kLangueMaternelle, 2}, {kFinDePhrase, true}, {"preferences.interfaceCorrecteur.detectionsMultiples", false}},
         {"a.MetsReglagesVerifsCombis"}},
        {"vérification des phrases", [](ReglagesLing &r) { r.MetsReglagesVerifsPhrases(); }, true,
         {{kLangueMaternelle, 6}, {kFinDePhrase, false}, {kFinDeParagraphe, false}},
         {"a.MetsReglagesExtraction", "a.MetsReglagesVerifsPhrases"}},
        {"veille web", [](ReglagesLing &r) { r.MetsReglagesWebVigile(); }, false,
         {{kFinDePhrase, false}, {kFinDeParagraphe, true}}, {"a.MetsReglagesWebVigile"}},
        {"test de performance", [](ReglagesLing &r) { r.MetsPrefsTestDePerformance(); }, true,
         {{kLangueMaternelle, 6}}, {"a.MetsPrefsTestDePerformance"}},
        {"indicateurs standards", [](ReglagesLing &r) { r.MetsFlagsStandards(); }, false,
         {{"reglages.reglRapides.alertes", true}}, {"a.MetsFlagsStandards"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
        // Values away from the defaults, so that a reset shows: the profile's
        // own settings, and one setting no profile names.
        b.Cle(kLangueMaternelle)->MetsValeur(8);
        b.Cle(kFinDePhrase)->MetsValeur(true);
        b.Cle(kFinDeParagraphe)->MetsValeur(true);
        b.Cle("preferences.interfaceCorrecteur.detectionsMultiples")->MetsValeur(false);
        b.Cle("reglages.reglRapides.alertes")->MetsValeur(false);
        b.Cle("reglages.phonetique.alphabet")->MetsValeur(2);
        b.Cle("preferences.correcteur.caches.intervalleEnregistrement")->MetsValeur(999);
        fr->Niveau()->MetsValeur(-1);
        b.journal.clear();

        c.profil(b.r);

        // The witness for the reset: 120 is the default and 999 the value put in above, so the
        // result tells whether the defaults were applied whatever else the profile does.
        EXPECT_EQ(b.Entier("preferences.correcteur.caches.intervalleEnregistrement"), c.remetLesDefauts ? 120 : 999);
        Journal attendu;
        if (c.remetLesDefauts)
            attendu.push_back("a.ReglagesDeDefaut");
        attendu.insert(attendu.end(), c.langue.begin(), c.langue.end());
        // The whole journal is compared, order included. The reset has to come before the object's
        // own profile, otherwise it would wipe out what the profile had just set; an extra call
        // would fail here as well.
        EXPECT_EQ(b.journal, attendu);
        for (auto const &[cle, valeur] : c.partages) {
            SCOPED_TRACE(cle);
            if (auto const *booleen = std::get_if<bool>(&valeur)) {
                EXPECT_EQ(b.Booleen(cle), *booleen);
            } else if (auto const *entier = std::get_if<int>(&valeur)) {
                EXPECT_EQ(b.Entier(cle), *entier);
            }
        }
        // The settings the profile does not list: their defaults after a reset,
        // else unchanged.
        auto const inchange = [&](char const *cle, auto defaut, auto avant) {
            // Settings named in the row were already checked against the profile's own value, so
            // they are left out of the check on defaults.
            bool const liste = std::any_of(c.partages.begin(), c.partages.end(),
                                           [&](auto const &p) { return std::string(p.first) == cle; });
            if (liste)
                return;
            SCOPED_TRACE(cle);
            // The type of the default passed in chooses the accessor: true or false reads a
            // boolean, 0 or 1 written as a number reads an integer.
            if constexpr (std::is_same_v<decltype(defaut), bool>) {
                EXPECT_EQ(b.Booleen(cle), c.remetLesDefauts ? defaut : avant);
            } else {
                EXPECT_EQ(b.Entier(cle), c.remetLesDefauts ? defaut : avant);
            }
        };
        // The arguments are the key, its default and the value put in before the call. For the
        // mother tongue, a profile that does not list it must leave 0 after a reset and 8 without
        // one.
        inchange(kLangueMaternelle, 0, 8);
        inchange(kFinDePhrase, false, true);
        inchange(kFinDeParagraphe, false, true);
        inchange("reglages.reglRapides.alertes", true, false);
        inchange("reglages.phonetique.alphabet", 1, 2);
        (void)v;
    }
}

// Random values everywhere, after the defaults; the objects are asked too.
TEST(ReglagesLingProfils, TestsBombes)
{
    Banc b;
    b.Ajoute(eLangue::Francais, "a");
    b.journal.clear();
    b.r.MetsReglagesTestsBombes();
    // The values are random, so only the calls can be checked: the defaults first, then the
    // object's own part.
    EXPECT_EQ(b.journal, (Journal{"a.ReglagesDeDefaut", "a.MetsReglagesTestsBombes"}));
}

TEST(ReglagesLingProfils, CorrectionDesDicosSelonLeGenre)
{
    struct Cas {
        int genre;
        bool detectionsMultiples;
        bool modeTout;
        bool finDePhrase;
        bool paire2;
        char const *ouvrante2;
        char const *fermante2;
    };
    // Kind 3 alone turns multiple detections off and the show-all mode on; kind 2 alone does not
    // end a sentence at a carriage return. Only 10 and 13 switch on the second pair of tags, with
    // "{{" and "}}" for the one and "[ic" and "]" for the other.
    Cas const cas[] = {
        {3, false, true, true, false, "", ""},  {2, true, false, false, false, "", ""},
        {10, true, false, true, true, "{{", "}}"}, {13, true, false, true, true, "[ic", "]"},
        {5, true, false, true, false, "", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.genre);
        Banc b;
        b.Ajoute(eLangue::Francais, "a");
        // This value and the next differ from what each row expects, so a call that left them
        // alone would fail: no row ends with "<<" as its second opening tag, and ignored words
        // must always end up marked.
        b.Cle("reglages.balises.baliseOuvrante2")->MetsValeur(U("<<"));
        b.Cle("reglages.motsTus.marquerMotsIgnores")->MetsValeur(false);
        b.journal.clear();
        b.r.MetsPrefsCorrectionDesDicos(6, static_cast<eTypeCorrectionDonnees>(c.genre));
        EXPECT_EQ(b.Entier("reglages.auteur.langueMaternelle"), 6);
        EXPECT_EQ(b.Booleen("preferences.interfaceCorrecteur.detectionsMultiples"), c.detectionsMultiples);
        EXPECT_EQ(b.Booleen("preferences.interfaceCorrecteur.prefereModeTout"), c.modeTout);
        EXPECT_EQ(b.Booleen("reglages.general.retourDeChariotEstFinDePhrase"), c.finDePhrase);
        EXPECT_TRUE(b.Booleen("reglages.balises.exclureTexteEntreBalises"));
        EXPECT_TRUE(b.Booleen("reglages.motsTus.marquerMotsIgnores"));
        EXPECT_TRUE(b.Booleen("reglages.reglRapides.alertes"));
        EXPECT_EQ(b.Booleen("reglages.balises.exclureTexteEntreBalises2"), c.paire2);
        EXPECT_EQ(b.Chaine("reglages.balises.baliseOuvrante2"), c.ouvrante2);
        EXPECT_EQ(b.Chaine("reglages.balises.baliseFermante2"), c.fermante2);
        EXPECT_EQ(b.journal,
                  (Journal{"a.ReglagesDeDefaut", "a.MetsPrefsCorrectionDesDicos(" + std::to_string(c.genre) + ")"}));
    }
}

// ---- First-run personalisation ----

// Sets the four locale variables for one test (no other thread runs then) and
// puts them back.
class Locale {
public:
    // All four variables get the same value, so the result does not depend on which of them the
    // lookup consults first.
    explicit Locale(char const *valeur)
    {
        for (char const *nom : kNoms) {
            // The text is copied into a std::string before setenv runs, because the pointer from
            // getenv may stop being valid once the environment is changed.
            char const *ancienne = std::getenv(nom);
            anciennes.emplace_back(nom, ancienne ? std::optional<std::string>(ancienne) : std::nullopt);
            setenv(nom, valeur, 1);
        }
    }
    // A variable that did not exist is removed again rather than set to an empty text, so that
    // later tests find the environment exactly as it was.
    ~Locale()
    {
        for (auto const &[nom, valeur] : anciennes)
            if (valeur)
                setenv(nom, valeur->c_str(), 1);
            else
                unsetenv(nom);
    }

private:
    static constexpr char const *kNoms[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An empty optional records that the variable was not set. The names point to string literals
    // and remain valid for the whole run.
    std::vector<std::pair<char const *, std::optional<std::string>>> anciennes;
};

TEST(ReglagesLingPersonnalisation, PremierLancementSelonLaLocaleDuSysteme)
{
    struct Cas {
        char const *locale;
        int preselection;
        bool force;
    };
    // The language part alone does not decide: en_US preselects 4 and forces it to be shown, while
    // en_CA, like fr_CA, leaves the answer at 0 and forces nothing.
    for (Cas const &c : {Cas{"en_US.UTF-8", 4, true}, Cas{"fr_CA.UTF-8", 0, false}, Cas{"en_CA.UTF-8", 0, false}}) {
        SCOPED_TRACE(c.locale);
        // Declared before the bench, so the variables are in place while the catalogue is built
        // and questioned, and are put back only after it is destroyed.
        Locale locale(c.locale);
        Banc b;
        LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
        b.Ajoute(eLangue::Francais, "b");
        b.journal.clear();
        std::vector<Reglage *> questions;
        b.r.DonneReglagesPersonnalisation(eLangue::Francais, questions);
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_EQ(questions[0], b.r.ReglagePersonnalisation(ReglagesLing::typReglagePersonnalisation{0}));
        EXPECT_EQ(questions[1], fr->Question());
        // The preselection lands in setting number 1, although the node listed as the first
        // question is number 0.
        EXPECT_EQ(b.Question()->ValeurEntier(), c.preselection);
        EXPECT_EQ(b.Question()->ForceSelectionAffichageInitial(), c.force);
        // Only the first object of the language is asked.
        EXPECT_EQ(b.journal, (Journal{"a.DonneReglagesPersonnalisation"}));
    }
    // Once the mother tongue is initialised, only the language's questions.
    Locale locale("en_US.UTF-8");
    Banc b;
    b.Ajoute(eLangue::Anglais, "a");
    b.Cle("reglages.langueMaternelleInitialisay")->MetsValeur(true);
    std::vector<Reglage *> questions;
    b.r.DonneReglagesPersonnalisation(eLangue::Anglais, questions);
    EXPECT_EQ(questions.size(), 1u);
    // The en_US locale would have preselected 4 as above; once the flag is set the answer is not
    // touched and stays at 0.
    EXPECT_EQ(b.Question()->ValeurEntier(), 0);
    questions.clear();
    // There is no French object here and the mother tongue is settled, so nothing is left to ask.
    // The list is emptied first, otherwise the English question would still be in it.
    b.r.DonneReglagesPersonnalisation(eLangue::Francais, questions);
    EXPECT_TRUE(questions.empty());
}

TEST(ReglagesLingPersonnalisation, CompletionUneFoisPuisDeux)
{
    Banc b;
    LangueJeux *montre = b.Ajoute(eLangue::Francais, "a");
    LangueJeux *cache = b.Ajoute(eLangue::Francais, "b");
    LangueJeux *anglais = b.Ajoute(eLangue::Anglais, "a2");
    for (LangueJeux *o : {montre, cache, anglais})
        o->Niveau()->MetsValeur(-1);
    b.EspaceFine(kFineInsecable);
    b.Question()->MetsValeur(6);
    b.journal.clear();

    b.r.PersonnalisationCompletee(eLangue::Francais);
    EXPECT_EQ(b.Entier("reglages.auteur.langueMaternelle"), 6);
    EXPECT_TRUE(b.Booleen("reglages.langueMaternelleInitialisay"));
    EXPECT_EQ(b.Entier("reglages.espacements.carEspaceFine"), kFine);
    // Only the first French object takes part: it completes its own answers, then applies all its
    // recommended values. The second French object and the English one keep their -1.
    EXPECT_EQ(b.journal, (Journal{"a.PersonnalisationCompletee", "a.ReglagesConseilles(tout)"}));
    EXPECT_EQ(montre->ValeurNiveau(), montre->valeurs.conseille);
    EXPECT_EQ(cache->ValeurNiveau(), -1);
    EXPECT_EQ(anglais->ValeurNiveau(), -1);

    // A second completion leaves the mother tongue and the shared values.
    b.Question()->MetsValeur(2);
    b.EspaceFine(kFineInsecable);
    b.journal.clear();
    b.r.PersonnalisationCompletee(eLangue::Francais);
    EXPECT_EQ(b.Entier("reglages.auteur.langueMaternelle"), 6);
    EXPECT_EQ(b.Entier("reglages.espacements.carEspaceFine"), kFineInsecable);
    EXPECT_EQ(b.journal, (Journal{"a.PersonnalisationCompletee", "a.ReglagesConseilles(tout)"}));
}

TEST(ReglagesLingPersonnalisation, PreglagesDuFichierReseau)
{
    struct Cas {
        char const *nom;
        bool avecLangues;
        bool initialisay;
        unsigned int masque;
        int question; // the question's answer before
        int langueMaternelle;
    };
    // On a first run, mask 6 gives mother tongue 6 although the answer was 0, with or without
    // language objects, while mask 0 keeps the existing answer, 2. Once the flag is set, the 8 put
    // in beforehand stays whatever the mask.
    Cas const cas[] = {
        {"premier lancement, masque 6", true, false, 6, 0, 6},
        {"premier lancement, masque 0", true, false, 0, 2, 2},
        {"déjà initialisé", true, true, 4, 0, 8},
        {"sans langue, masque 6", false, false, 6, 0, 6},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        if (c.avecLangues) {
            b.Ajoute(eLangue::Francais, "a");
            b.Ajoute(eLangue::Anglais, "b");
        }
        b.Cle("reglages.langueMaternelleInitialisay")->MetsValeur(c.initialisay);
        b.Cle("reglages.auteur.langueMaternelle")->MetsValeur(8);
        b.Question()->MetsValeur(c.question);
        b.journal.clear();
        b.r.MetsPersonnalisationSelonFichierConfigurationReseau(c.masque, 1, 2, 3);
        EXPECT_EQ(b.Entier("reglages.auteur.langueMaternelle"), c.langueMaternelle);
        EXPECT_TRUE(b.Booleen("reglages.langueMaternelleInitialisay"));
        if (c.avecLangues) {
            std::string const valeurs = "(" + std::to_string(c.masque) + ",1,2,3)";
            // Every object receives the mask and the three values unchanged, in the order of
            // addition. Only then is the personalisation completed, and here for the French object
            // alone: "b" has no completion line.
            EXPECT_EQ(b.journal, (Journal{"a.MetsPersonnalisationSelonFichierConfigurationReseau" + valeurs,
                                          "b.MetsPersonnalisationSelonFichierConfigurationReseau" + valeurs,
                                          "a.PersonnalisationCompletee", "a.ReglagesConseilles(tout)"}));
        }
    }
}

TEST(ReglagesLingPersonnalisation, AssociationAppeleeDeuxFois)
{
    Banc b;
    LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
    LangueJeux *fr2 = b.Ajoute(eLangue::Francais, "b");
    LangueJeux *en = b.Ajoute(eLangue::Anglais, "c");
    std::map<Reglage *, Reglage *> association;
    b.r.DonneAssociationReglagesPersonnalisation(std::nullopt, association);
    // The second call on the same map must neither add nor alter a pair. Without a language given,
    // all the objects contribute, the second French one included.
    b.r.DonneAssociationReglagesPersonnalisation(std::nullopt, association);
    EXPECT_EQ(association, (std::map<Reglage *, Reglage *>{{b.Question(), b.r.ReglageLangueMaternelle()},
                                                           {fr->Question(), fr->Niveau()},
                                                           {fr2->Question(), fr2->Niveau()},
                                                           {en->Question(), en->Niveau()}}));
    // A language: only its first object; a pair already there is kept.
    std::map<Reglage *, Reglage *> parLangue{{b.Question(), fr->Niveau()}};
    b.r.DonneAssociationReglagesPersonnalisation(eLangue::Francais, parLangue);
    EXPECT_EQ(parLangue, (std::map<Reglage *, Reglage *>{{b.Question(), fr->Niveau()}, {fr->Question(), fr->Niveau()}}));
    // There is something to show for French, which has objects, and nothing for a language that
    // has none.
    EXPECT_FALSE(b.r.DoitAfficherPersonnalisation(eLangue::Autre));
    EXPECT_TRUE(b.r.DoitAfficherPersonnalisation(eLangue::Francais));
}

// ---- Derived values ----

TEST(ReglagesLingDerives, Balises)
{
    struct Paire {
        bool active;
        char const *ouvrante;
        char const *fermante;
    };
    struct Cas {
        char const *nom;
        bool exclure;
        Paire paires[3];
        std::vector<std::string> ouvrantes;
        std::vector<std::string> fermantes;
    };
    // A pair counts only if the general switch and its own are both on. An opening tag of four
    // characters, "<<<<", is left out while "abc", with three, is kept. A rejected pair disappears
    // from both lists, so opening and closing tags still match by position.
    Cas const cas[] = {
        {"interrupteur éteint", false, {{true, "<", ">"}, {true, "{{", "}}"}, {false, "", ""}}, {}, {}},
        {"défauts allumés", true, {{true, "<", ">"}, {false, "", ""}, {false, "", ""}}, {"<"}, {">"}},
        {"trois paires", true, {{true, "<", ">"}, {true, "{{", "}}"}, {true, "[ic", "]"}}, {"<", "{{", "[ic"},
         {">", "}}", "]"}},
        {"ouvrante de quatre", true, {{true, "<<<<", ">"}, {true, "{{", "}}"}, {false, "", ""}}, {"{{"}, {"}}"}},
        {"fermante vide", true, {{true, "<", ""}, {false, "(", ")"}, {true, "«", "»"}}, {"«"}, {"»"}},
        {"longueur trois", true, {{true, "abc", "xyz"}, {false, "", ""}, {false, "", ""}}, {"abc"}, {"xyz"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        // The numbering is uneven: the switch of the first pair ends in 1, but its two tags carry
        // no number.
        char const *const cles[3][3] = {
            {"reglages.balises.exclureTexteEntreBalises1", "reglages.balises.baliseOuvrante",
             "reglages.balises.baliseFermante"},
            {"reglages.balises.exclureTexteEntreBalises2", "reglages.balises.baliseOuvrante2",
             "reglages.balises.baliseFermante2"},
            {"reglages.balises.exclureTexteEntreBalises3", "reglages.balises.baliseOuvrante3",
             "reglages.balises.baliseFermante3"},
        };
        b.Cle("reglages.balises.exclureTexteEntreBalises")->MetsValeur(c.exclure);
        for (int i = 0; i < 3; ++i) {
            b.Cle(cles[i][0])->MetsValeur(c.paires[i].active);
            b.Cle(cles[i][1])->MetsValeur(U(c.paires[i].ouvrante));
            b.Cle(cles[i][2])->MetsValeur(U(c.paires[i].fermante));
        }
        // The list starts with a leftover entry to prove that DonneBalises empties its outputs
        // before filling them; otherwise "reste" would come first in each result.
        nbk::ListeC<nbk::ChaineN> ouvrantes{nbk::ChaineN(u"reste")};
        nbk::ListeC<nbk::ChaineN> fermantes;
        b.r.DonneBalises(ouvrantes, fermantes);
        std::vector<std::string> o, f;
        for (nbk::ChaineN const &x : ouvrantes)
            o.push_back(Texte(UniChaine(x)));
        for (nbk::ChaineN const &x : fermantes)
            f.push_back(Texte(UniChaine(x)));
        EXPECT_EQ(o, c.ouvrantes);
        EXPECT_EQ(f, c.fermantes);
    }
    // The defaults exclude nothing.
    Banc b;
    nbk::ListeC<nbk::ChaineN> ouvrantes, fermantes;
    b.r.DonneBalises(ouvrantes, fermantes);
    EXPECT_TRUE(ouvrantes.EstVide() && fermantes.EstVide());
}

// Plain strings in the order of the list, so that a comparison also checks the order and prints
// readable texts when it fails.
std::vector<std::string> Textes(nbk::ListeT<UniChaine> const &liste)
{
    std::vector<std::string> textes;
    for (UniChaine const &u : liste)
        textes.push_back(Texte(u));
    return textes;
}

TEST(ReglagesLingDerives, ChainesExclues)
{
    struct Cas {
        bool exclure;
        std::vector<std::pair<char const *, bool>> liste;
        std::vector<std::string> attendu;
    };
    // Only the marked texts are kept, in the order of the list and not sorted: "C" stays ahead of
    // "A". With the general switch off nothing comes out, even for marked texts.
    Cas const cas[] = {
        {true, {{"A", true}, {"B", false}}, {"A"}},
        {false, {{"A", true}, {"B", false}}, {}},
        {true, {{"B", false}, {"C", true}, {"A", true}}, {"C", "A"}},
        {true, {}, {}},
    };
    for (Cas const &c : cas) {
        Banc b;
        b.Cle("reglages.exclusions.exclureChaines")->MetsValeur(c.exclure);
        // Cle() returns the general node type, and the list is reached through the derived one; a
        // setting of another type gives null and stops the test before it is used.
        auto *liste = dynamic_cast<ReglageDeTypeListeDeChainesEtBool *>(b.Cle("reglages.exclusions.chainesExclues"));
        ASSERT_NE(liste, nullptr);
        for (auto const &[texte, marque] : c.liste)
            liste->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(U(texte), marque));
        EXPECT_EQ(Textes(b.r.ListeChainesExclues()), c.attendu);
    }
}

TEST(ReglagesLingDerives, ChainesExcluesVigimel)
{
    for (bool exclure : {false, true}) {
        Banc b;
        b.Cle("vigimel.exclureTexte")->MetsValeur(exclure);
        // The texts are stored in both passes; only the switch decides whether they are returned.
        b.Cle("vigimel.texteAExclure")->MetsValeur(std::vector<UniChaine>{U("Cordialement"), U("--")});
        std::vector<std::string> const attendu =
            exclure ? std::vector<std::string>{"Cordialement", "--"} : std::vector<std::string>();
        EXPECT_EQ(Textes(b.r.ListeChainesExcluesVigimel()), attendu);
    }
}

TEST(ReglagesLingDerives, ReglagesPourAnonymiseurSelonLeMasque)
{
    Banc b;
    LangueJeux *fr = b.Ajoute(eLangue::Francais, "a");
    LangueJeux *en = b.Ajoute(eLangue::Anglais, "b");
    Reglage *mere = b.r.ReglageLangueMaternelle();
    struct Cas {
        unsigned int masque;
        std::vector<Reglage *> attendu;
    };
    // The mother tongue comes first whatever the mask. Bit 2 adds the French object's setting and
    // bit 4 the English one's, so 6, being 2 + 4, gives both in the order the objects were added;
    // 1 matches neither object.
    for (Cas const &c : {Cas{0, {mere}}, Cas{2, {mere, fr->Niveau()}}, Cas{4, {mere, en->Niveau()}},
                         Cas{6, {mere, fr->Niveau(), en->Niveau()}}, Cas{1, {mere}}}) {
        SCOPED_TRACE(c.masque);
        std::vector<Reglage *> reglages;
        b.r.DonneReglagesPourAnonymiseur(c.masque, reglages);
        EXPECT_EQ(reglages, c.attendu);
    }
}

TEST(ReglagesLingDerives, ComplementsEtDevise)
{
    Banc b;
    EXPECT_EQ(Texte(b.r.DonneSymboleDeviseSelonRegion()), "$");
    // An earlier value that must be gone at the end: the call replaces the list instead of adding
    // to it.
    b.r.ComplementsUtilisateur()->MetsValeur(std::vector<UniChaine>{U("ancien")});
    nbk::ListeT<UniChaine> complements{U("un"), U("deux")};
    b.r.MetsComplementsUtilisateur(complements);
    // The source list is changed after the call. "trois" must not show up in the setting, which
    // has to hold its own copy of the texts.
    complements.Ajoute(U("trois"));
    EXPECT_EQ(Textes(b.r.ComplementsUtilisateur()->ValeurListeDeChaines()), (std::vector<std::string>{"un", "deux"}));
}

} // namespace

// The preferences store on the real personal context: sections and window
// states, the engine accessors and the sections they save, the pending flags
// and the three notifications, set activation, project opening and edition
// ends, writes and their failures, fonts and colours, imposed and network
// values, and the settings of older versions. Hive files are read back with a
// plain QSettings, set files with QJsonDocument.

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QSettings>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/JournalPreferences.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/tests/soutien/CompteurEcrituresFichier.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace essais_prefs_qt {

using namespace essais_preferences;

// Records the sections saved, then saves them.
class PrefsQtEspion : public PrefsQt {
public:
    explicit PrefsQtEspion(ContextePerso *contexte) : PrefsQt(contexte) {}
    // The name is recorded before the base class runs, so the list shows the sections in call
    // order, even if the base save asks for another one.
    void SauvegardeSection(UniChaine const &section) override
    {
        sections << QString(section);
        PrefsQt::SauvegardeSection(section);
    }
    QStringList sections;
};

// Keeps the notification codes in arrival order and ignores the data pointer. Tests compare the
// whole vector, so a missing, repeated or reordered notice fails.
class AbonneEssai : public Abonnay {
public:
    void TraiteAvis(unsigned int code, void *) override { codes.push_back(code); }
    std::vector<unsigned int> codes;
};

// A module window without a widget. Counting Rafraichis calls shows whether pending flags reached
// the windows.
class FenModuleEssai : public FenModule {
public:
    QorvDefs::eTypeModule DonneTypeModule() const override { return static_cast<QorvDefs::eTypeModule>(2); }
    bool Ferme(bool) override { return true; }
    void Montre() override {}
    void Cache() override {}
    QWidget *DonneWidget() override { return nullptr; }
    void Rafraichis() override { ++rafraichissements; }
    int rafraichissements = 0;
};

// Shared fixture: it creates the store on the test context and gives short access to the three
// places a preference can live, namely the catalogue, its linguistic settings and the engine
// preferences. Tests that want the hive read afresh release the instance, and then call Cree
// again.
class Magasin : public EssaiPreferences {
protected:
    PrefsQt &Cree() { return *PrefsQt::Cree(ContexteEssais()); }
    PrefsQtEspion &CreeEspion()
    {
        // Any existing store is released before the spy is built. The spy is constructed directly
        // because PrefsQt::Cree knows nothing of this subclass.
        PrefsQt::LibereInstance();
        return *new PrefsQtEspion(ContexteEssais());
    }
    ReglagesQuorvel &Catalogue() { return *ReglagesQuorvel::Instance(); }
    ReglagesLing &Ling() { return *Catalogue().DonneReglagesLing(); }
    PrefsLingPub &Moteur() { return ContexteEssais()->DonnePrefs(); }
    // Turns a dotted setting key into the path used in the hive file:
    // "preferences.fenetres.demarrage" becomes the product group, then
    // /Adaptateurs2/preferences/fenetres/demarrage.
    static QString CleAdaptateurs2(char const *cle)
    {
        return GroupeProduit() + QStringLiteral("/Adaptateurs2/") + QString::fromLatin1(cle).replace(u'.', u'/');
    }
    // The value imposed for a setting in the machine hive.
    static void Impose(Reglage const *reglage, QString const &code)
    {
        // The path is product group, user identifier, then the setting's key with slashes. The
        // code carries its own type prefix, such as "dw:1", so a test can impose a value of the
        // wrong kind on purpose.
        EcrisRuche(FichierRucheMachine(), GroupeProduit() + QLatin1Char('/') +
                                              RoutinesGeneralesQt::DonneIdentifiantUtilisateur() + QLatin1Char('/') +
                                              QString(reglage->DonneCle(u'/')),
                   code);
    }
};

TEST_F(Magasin, SectionsEtEtatsDesFenetres)
{
    PrefsQt &prefs = Cree();
    // Before the settings sets: only the catalogue.
    prefs.SauvegardeSection(UniChaine(u"bibliotheque"));
    // With no settings-set controller yet, saving a section fills the second store from the
    // catalogue but leaves the library's window state out of the first.
    EXPECT_FALSE(prefs.DonnePrefsAdaptateurs().Existe(UniChaine(u"bibliotheque/mot")));
    EXPECT_TRUE(prefs.DonnePrefsAdaptateurs2().Existe(UniChaine(u"preferences/fenetres/demarrage")));

    // From this call on the controller exists, and the section saves below can reach the window
    // states.
    prefs.RechargeJeuDeReglages();
    ASSERT_NE(CtrlJeuxDeReglages::Instance(), nullptr);
    // A section name that is neither "bibliotheque" nor "guides" must leave both window groups
    // unwritten.
    prefs.SauvegardeSection(UniChaine(u"reglagesEN"));
    EXPECT_FALSE(prefs.DonnePrefsAdaptateurs().Existe(UniChaine(u"bibliotheque/mot")));
    EXPECT_FALSE(prefs.DonnePrefsAdaptateurs().Existe(UniChaine(u"guides/mot")));
    prefs.SauvegardeSection(UniChaine(u"bibliotheque"));
    EXPECT_TRUE(prefs.DonnePrefsAdaptateurs().Existe(UniChaine(u"bibliotheque/mot")));
    // Saving the library must not bring the guides along; the empty section two lines below stands
    // for all of them.
    EXPECT_FALSE(prefs.DonnePrefsAdaptateurs().Existe(UniChaine(u"guides/estSurRecherche")));
    prefs.SauvegardeSection(UniChaine());
    EXPECT_TRUE(prefs.DonnePrefsAdaptateurs().Existe(UniChaine(u"guides/estSurRecherche")));

    // Reading "guides" reads the guides only; the empty section reads both.
    prefs.DonnePrefsAdaptateurs().Mets(UniChaine(u"guides/mot"), QStringLiteral("guide"));
    // Both stored words now differ from those in memory. Loading "guides" must therefore pick up
    // "guide" while the library still holds its old "Quorvel", and the later load of the empty
    // section brings in "livre".
    prefs.DonnePrefsAdaptateurs().Mets(UniChaine(u"bibliotheque/mot"), QStringLiteral("livre"));
    prefs.ChargePreferences(UniChaine(u"guides"));
    EXPECT_EQ(QString(prefs.DonnePrefsGuides().mot), QStringLiteral("guide"));
    EXPECT_EQ(QString(prefs.DonnePrefsBibliotheque().mot), QStringLiteral("Quorvel"));
    prefs.ChargePreferences(UniChaine());
    EXPECT_EQ(QString(prefs.DonnePrefsBibliotheque().mot), QStringLiteral("livre"));

    // Written: an independent reader sees the types as stored.
    prefs.DonnePrefsBibliotheque().histEtats.Ajoute(new UniChaine(u"etat 1"));
    prefs.DonnePrefsBibliotheque().histEtats.Ajoute(new UniChaine(u"etat 2"));
    prefs.DonnePrefsBibliotheque().histFleches = {3, 1};
    ASSERT_TRUE(prefs.Ecris(false));
    QString const adaptateurs = GroupeProduit() + QStringLiteral("/Adaptateurs/");
    // Stored values carry a type prefix: "dw:" for numbers, "sz:" for text and "msz:" with an
    // element count for lists. The two states added above therefore give a value starting with
    // "msz:2:". The size 50 was not set by this test, so it is the default being saved.
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), adaptateurs + QStringLiteral("bibliotheque/tailleListeHistorique"))
                  .toString(),
              QStringLiteral("dw:50"));
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), adaptateurs + QStringLiteral("bibliotheque/mot")).toString(),
              QStringLiteral("sz:livre"));
    EXPECT_TRUE(LisRuche(FichierRucheUtilisateur(), adaptateurs + QStringLiteral("bibliotheque/histEtats"))
                    .toString()
                    .startsWith(QStringLiteral("msz:2:")));
    // A boolean is stored as a number, so false appears as "dw:0" and the catalogue's true as
    // "dw:1".
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), adaptateurs + QStringLiteral("guides/estSurRecherche")).toString(),
              QStringLiteral("dw:0"));
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.fenetres.demarrage")).toString(),
              QStringLiteral("dw:1"));
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.fenetres.fermeSurCorrecteur")).toString(),
              QStringLiteral("dw:1"));
    EXPECT_EQ(prefs.DonneHistoriqueBibliotheque().size(), 2u);
    // ContientCle takes the slash form of the key and tells a stored key from one that was not
    // written.
    EXPECT_TRUE(prefs.ContientCle(UniChaine(u"bibliotheque/mot")));
    EXPECT_FALSE(prefs.ContientCle(UniChaine(u"bibliotheque/absente")));

    // Read back by a new store.
    PrefsQt::LibereInstance();
    // Both the store and the set controller are dropped, so what the new store returns has to come
    // from the files and not from objects still in memory.
    CtrlJeuxDeReglages::Detruis();
    PrefsQt &relu = Cree();
    EXPECT_EQ(QString(relu.DonnePrefsBibliotheque().mot), QStringLiteral("livre"));
    std::vector<UniChaine> const historique = relu.DonneHistoriqueBibliotheque();
    // The size is asserted before the index below is used, since reading element 1 of a shorter
    // vector would be undefined behaviour.
    ASSERT_EQ(historique.size(), 2u);
    EXPECT_EQ(QString(historique[1]), QStringLiteral("etat 2"));
    // The list of integers must come back in its stored order, 3 then 1, not sorted.
    EXPECT_EQ(relu.DonnePrefsBibliotheque().histFleches, (std::vector<int32_t>{3, 1}));
}

// Each value is planted before the store is created, because creation is what reads them. The two
// stores react differently to a wrong kind: the window states give 0 for a text where a number is
// expected, while the catalogue keeps its default.
TEST_F(Magasin, ValeursDeMauvaisTypeDansLaRuche)
{
    QString const adaptateurs = GroupeProduit() + QStringLiteral("/Adaptateurs/");
    EcrisRuche(FichierRucheUtilisateur(), adaptateurs + QStringLiteral("bibliotheque/tailleListeHistorique"),
               QStringLiteral("sz:beaucoup"));
    EcrisRuche(FichierRucheUtilisateur(), adaptateurs + QStringLiteral("bibliotheque/mot"),
               QStringLiteral("msz:2:a,b"));
    EcrisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.fenetres.demarrage"),
               QStringLiteral("sz:guides"));
    PrefsQt &prefs = Cree();
    // The text "beaucoup" reads as 0, not as the default 50 that an absent value would leave.
    EXPECT_EQ(prefs.DonnePrefsBibliotheque().tailleListeHistorique, 0);
    // The catalogue reads a value of its own kind only: a text keeps the default.
    EXPECT_EQ(Catalogue().DonneFenetreDemarrage(), ReglagesQuorvel::kDemarrageDictionnaires);
    // The absent guides state keeps its defaults.
    EXPECT_FALSE(prefs.DonnePrefsGuides().estSurRecherche);
    EXPECT_EQ(prefs.DonnePrefsGuides().articles[1], std::make_pair(0, 0));
}

// One row of the accessor table: a call on the engine interface and the exact list of sections
// that it must save. An empty list means that no section save is expected.
struct CasAccesseurMoteur {
    char const *nom;
    std::function<void(Prefs &)> appel;
    QStringList sections;
};

// Every call goes through the Prefs base type, as the engine would make it, while the spy notes
// which sections are saved. The rows share one store, so a value set by one row is still there for
// the next.
TEST_F(Magasin, AccesseursDuMoteurEtSectionsSauvees)
{
    QStringList const reglages{QStringLiteral("reglages")};
    QStringList const preferences{QStringLiteral("preferences")};
    // The rows fall into three kinds: "reglages" or "preferences" alone, both "reglages" and
    // "reglagesEN" when the accent is set for English, and no section for a plain read and for two
    // setters. Those two setters are checked separately after the loop.
    CasAccesseurMoteur const cas[] = {
        {"MetsAffichePhonetiqueDefs", [](Prefs &p) { p.MetsAffichePhonetiqueDefs(true); }, reglages},
        {"BasculeAlphabetPhonetique", [](Prefs &p) { p.BasculeAlphabetPhonetique(); }, reglages},
        {"MetsAlphabetPhonetique", [](Prefs &p) { p.MetsAlphabetPhonetique(typAlphabetPhonetique(1)); }, reglages},
        {"DonneAlphabetPhonetique", [](Prefs &p) { p.DonneAlphabetPhonetique(); }, {}},
        {"BasculerAfficheTraductionsDefs", [](Prefs &p) { p.BasculerAfficheTraductionsDefs(); }, reglages},
        {"BasculerAfficheTraductionsCooc", [](Prefs &p) { p.BasculerAfficheTraductionsCooc(); }, reglages},
        {"MetsAfficheDefsDesLocutions", [](Prefs &p) { p.MetsAfficheDefsDesLocutions(true); }, reglages},
        {"MetsSurlignePrepositions", [](Prefs &p) { p.MetsSurlignePrepositions(true); }, preferences},
        {"BasculeAfficheExemplesSupplementaires", [](Prefs &p) { p.BasculeAfficheExemplesSupplementaires(); },
         preferences},
        {"BasculerAffichePhonetiqueDefs", [](Prefs &p) { p.BasculerAffichePhonetiqueDefs(); }, reglages},
        {"BasculeAccentPrononciationSelonLangue",
         [](Prefs &p) { p.BasculeAccentPrononciationSelonLangue(eLangue::Anglais); }, reglages},
        {"MetsAccentPrononciationSelonLangue",
         [](Prefs &p) { p.MetsAccentPrononciationSelonLangue(eLangue::Anglais, eAccentPrononciation(0)); },
         {QStringLiteral("reglages"), QStringLiteral("reglagesEN")}},
        {"MetsSujetConjugEstMasculin", [](Prefs &p) { p.MetsSujetConjugEstMasculin(false); }, reglages},
        {"MetsAfficheDecoupageSyll", [](Prefs &p) { p.MetsAfficheDecoupageSyll(true); }, preferences},
        {"MetsTriFavoris", [](Prefs &p) { p.MetsTriFavoris(1); }, preferences},
        {"MetsReglRapideAlertes", [](Prefs &p) { p.MetsReglRapideAlertes(true); }, reglages},
        {"BasculeMasquerDetectionsIgnorees", [](Prefs &p) { p.BasculeMasquerDetectionsIgnorees(); }, preferences},
        {"MetsSynchroFavorisActive", [](Prefs &p) { p.MetsSynchroFavorisActive(true); }, {}},
        {"MetsMasquerApercusRecherche", [](Prefs &p) { p.MetsMasquerApercusRecherche(true); }, {}},
    };
    PrefsQtEspion &prefs = CreeEspion();
    for (CasAccesseurMoteur const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied before each call, so the comparison sees that call's own saves and not those of
        // earlier rows or of the store's creation.
        prefs.sections.clear();
        c.appel(prefs);
        // Comparing lists checks order and repetition too: an accessor that saved "reglages" twice
        // would fail, and the English accent must save "reglages" before "reglagesEN".
        EXPECT_EQ(prefs.sections, c.sections);
    }
    // These two setters saved no section in the table, so their effect is confirmed by reading the
    // values back.
    EXPECT_TRUE(prefs.DonneMasquerApercusRecherche());
    EXPECT_TRUE(prefs.EstSynchroFavorisActive());
    // The last checks look past the store: the favourites' order must have reached the catalogue,
    // and the quick alerts setting the engine.
    EXPECT_EQ(Catalogue().DonneTriFavoris(), 1);
    EXPECT_TRUE(Moteur().ReglRapideAlertes());
}

TEST_F(Magasin, BasculesEtValeursDuMoteur)
{
    PrefsQt &prefs = Cree();
    // The alphabet toggle alternates between 1 and 2. Starting from 1 it gives 2, then 1 again;
    // starting from 0, set further down, it also gives 2. The store and the engine must agree
    // after the change.
    prefs.MetsAlphabetPhonetique(typAlphabetPhonetique(1));
    EXPECT_EQ(int(prefs.BasculeAlphabetPhonetique()), 2);
    EXPECT_EQ(int(Moteur().DonneAlphabetPhonetique()), 2);
    EXPECT_EQ(int(prefs.BasculeAlphabetPhonetique()), 1);
    prefs.MetsAlphabetPhonetique(typAlphabetPhonetique(0));
    EXPECT_EQ(int(prefs.BasculeAlphabetPhonetique()), 2);
    // The starting value is read instead of assumed, so the check holds whatever the default is:
    // the toggle returns the new value, which the engine must hold as well.
    bool const avant = prefs.DonneAfficheTraductionsDefs();
    EXPECT_EQ(prefs.BasculerAfficheTraductionsDefs(), !avant);
    EXPECT_EQ(Moteur().DonneAfficheTraductionsDefs(), !avant);
    prefs.MetsSurlignePrepositions(true);
    EXPECT_TRUE(prefs.SurlignePrepositions());
    prefs.MetsSurlignePrepositions(false);
    EXPECT_FALSE(Moteur().SurlignePrepositions());
    prefs.MetsMoteurAcademieMedecine(true);
    EXPECT_TRUE(prefs.OnPermetAjoutDicoPers());
    EXPECT_TRUE(prefs.OnPermetAjoutDicoAlerte());
    // One call must settle both proposals, the medicine complement and the pharmacy one; neither
    // may be offered afterwards.
    prefs.MarqueComplementsAcademieProposes();
    EXPECT_FALSE(Catalogue().ComplementMedecineAProposer());
    EXPECT_FALSE(Catalogue().ComplementPharmacieAProposer());
    EXPECT_EQ(prefs.DonneTaillePoliceDefaut(), 12);
}

// Follows changes from detection to delivery. CalculeChangementsReglages compares the catalogue
// with an earlier copy and leaves flags pending; AnnonceChangementReglages then hands them to
// correctors and windows according to their bits, and clears them. Subscribers receive their
// numeric codes separately.
TEST_F(Magasin, DrapeauxEnAttenteEtNotifications)
{
    PrefsQt &prefs = Cree();
    prefs.RechargeJeuDeReglages();
    AbonneEssai abonne;
    // The subscriber and the window below are local objects registered by address, which is why
    // both are withdrawn at the end of the test, before they are destroyed.
    prefs.Abonne(&abonne);
    FenModuleEssai fenetre;
    // The qualified name calls Appli's own version without virtual dispatch, so the window goes
    // straight into the list that Appli keeps.
    AppliEssais()->Appli::InscrisFenModule(&fenetre);
    AppliEssais()->ViderJournal();

    prefs.AnnonceChangementReglages();
    // With nothing pending, subscribers still get code 200, but the application is told nothing:
    // the journal, emptied just above, stays empty.
    EXPECT_EQ(abonne.codes, (std::vector<unsigned int>{200}));
    EXPECT_TRUE(AppliEssais()->Journal().isEmpty());

    prefs.MetsReglRapideAlertes(false);
    // Read first so that the toggle can be checked against it whatever the default is.
    bool const masquees = Catalogue().DonneReglageQuorvel(ReglagesQuorvel::kIdMasquerDetectionsIgnorees)->ValeurBooleen();
    prefs.BasculeMasquerDetectionsIgnorees();
    EXPECT_EQ(Catalogue().DonneReglageQuorvel(ReglagesQuorvel::kIdMasquerDetectionsIgnorees)->ValeurBooleen(),
              !masquees);
    // The two calls above add 201 and then 202 to the earlier 200; neither sends 200 again.
    EXPECT_EQ(abonne.codes, (std::vector<unsigned int>{200, 201, 202}));

    // Forced: flag 4, which the correctors receive.
    ReglagesQuorvel const instantane(Catalogue());
    // The copy was taken just before and nothing has changed since, so flag 4 comes from the
    // forcing argument alone. It then stays pending until the announcement below.
    EXPECT_EQ(prefs.CalculeChangementsReglages(instantane, true), 4u);
    prefs.AnnonceChangementReglages();
    EXPECT_TRUE(AppliEssais()->Journal().contains(QStringLiteral("NotifieCorrecteursChangementReglages 0x4")));
    // Flag 4 does not contain bit 8, so the window is not refreshed, and after the announcement no
    // flag may remain pending for a later one.
    EXPECT_EQ(fenetre.rafraichissements, 0);
    EXPECT_EQ(prefs.DonneDrapeauxEnAttente(), 0u);

    // A change of a catalogue setting (impact 0 gives 0x20) is listed but
    // reaches neither correctors nor windows; flag 8 refreshes the windows.
    AppliEssais()->ViderJournal();
    // The copy must precede the change: the calculation compares the live catalogue with this
    // earlier state, and a copy taken afterwards would show no difference.
    ReglagesQuorvel const avant(Catalogue());
    Catalogue().MetsFenetreDemarrage(ReglagesQuorvel::kDemarrageGuides);
    unsigned int const drapeaux = prefs.CalculeChangementsReglages(avant, false);
    EXPECT_NE(drapeaux, 0u);
    prefs.AnnonceChangementReglages();
    // The expected result is worked out from the returned flags, not fixed. With 0x20, for
    // instance, 0x20 & 8 is 0, so the window's counter must stay at 0.
    EXPECT_EQ(AppliEssais()->ARecu(QStringLiteral("NotifieCorrecteursChangementReglages")),
              (drapeaux & Prefs::kMasqueDrapeauxCorrecteurs) != 0);
    EXPECT_EQ(fenetre.rafraichissements, (drapeaux & 8u) != 0 ? 1 : 0);

    // A linguistic setting whose impact carries 8 refreshes the window.
    Reglage *rafraichissant = nullptr;
    // Looks for a boolean setting, since negating a boolean is certain to change it, and takes the
    // first whose impact includes bit 8.
    for (Reglage *r : Ling().DonneEnsembleReglages(kAccesReglagesLinguistiques))
        if ((r->DonneImpact() & 8u) != 0 && (r->DonneType() == kReglageBooleen)) {
            rafraichissant = r;
            break;
        }
    ASSERT_NE(rafraichissant, nullptr);
    {
        AppliEssais()->ViderJournal();
        // A new copy is needed here, because the earlier one would also report the change of
        // start-up window already announced.
        ReglagesQuorvel const copie(Catalogue());
        rafraichissant->MetsValeur(!rafraichissant->ValeurBooleen());
        unsigned int const d = prefs.CalculeChangementsReglages(copie, false);
        ASSERT_NE(d & 8u, 0u);
        prefs.AnnonceChangementReglages();
        // The counter runs through the whole test, so this refresh is added to the one the
        // previous step may have caused.
        EXPECT_EQ(fenetre.rafraichissements, 1 + ((drapeaux & 8u) != 0 ? 1 : 0));
        EXPECT_TRUE(AppliEssais()->ARecu(QStringLiteral("RafraichisFenetresModules")));
        // Flipped back so that the catalogue leaves the block with the value it had on entry.
        rafraichissant->MetsValeur(!rafraichissant->ValeurBooleen());
    }
    AppliEssais()->Appli::RetireFenModule(&fenetre);
    prefs.Desabonne(&abonne);
}

// A setting of the engine preferences that a settings set carries, found by
// what changes when the preference is set.
Reglage *ReglageDeLaPreference(ReglagesQuorvel &catalogue, std::function<void(bool)> const &mets, bool valeur)
{
    // The snapshot is taken before the preference is touched, so the comparison below lists what
    // that single change moved in the catalogue.
    ReglagesQuorvel const copie(catalogue);
    mets(valeur);
    std::vector<Reglage *> changes;
    catalogue.CalculeChgmtReglages(copie, &changes);
    // Restores the preference. This relies on the caller passing the opposite of the current
    // value: if the preference was false, valeur is true and !valeur puts false back.
    mets(!valeur);
    for (Reglage *r : changes)
        if (r->PeutSynchroniser() && !r->EstVerrouille())
            return r;
    // Null means that the change reached no usable setting; the caller then tries its next
    // candidate.
    return nullptr;
}

// Activating another set must carry its values through the catalogue into the engine, with the set
// recorded as parent and a single announcement. The test first finds an engine preference that is
// backed by a setting a set can carry.
TEST_F(Magasin, ActivationDUnJeuChangeLeMoteur)
{
    PrefsQt &prefs = Cree();
    prefs.RechargeJeuDeReglages();
    CtrlJeuxDeReglages &ctrl = *CtrlJeuxDeReglages::Instance();
    PrefsLingPub &moteur = Moteur();
    // The first engine preference kept in a synchronisable setting.
    std::vector<std::pair<std::function<bool()>, std::function<void(bool)>>> const candidates = {
        {[&] { return moteur.SurlignePrepositions(); }, [&](bool v) { moteur.MetsSurlignePrepositions(v); }},
        {[&] { return moteur.DonneAfficheTraductionsDefs(); }, [&](bool v) { moteur.MetsAfficheTraductionsDefs(v); }},
        {[&] { return moteur.AfficheDecoupageSyll(); }, [&](bool v) { moteur.MetsAfficheDecoupageSyll(v); }},
        {[&] { return moteur.DonneSujetConjugEstMasculin(); }, [&](bool v) { moteur.MetsSujetConjugEstMasculin(v); }},
        {[&] { return moteur.DonneAffichePhonetiqueDefs(); }, [&](bool v) { moteur.MetsAffichePhonetiqueDefs(v); }},
        {[&] { return moteur.ReglRapideAlertes(); }, [&](bool v) { moteur.MetsReglRapideAlertes(v); }},
    };
    Reglage *reglage = nullptr;
    std::function<bool()> lis;
    std::function<void(bool)> mets;
    for (auto const &[l, m] : candidates) {
        // Passing the opposite of the current value guarantees a real change, which the search
        // needs in order to find the setting. The search undoes it before returning.
        reglage = ReglageDeLaPreference(Catalogue(), m, !l());
        if (reglage != nullptr) {
            // The accessors are copied along with the setting, so the rest of the test does not
            // depend on which candidate was chosen.
            lis = l;
            mets = m;
            break;
        }
    }
    ASSERT_NE(reglage, nullptr);
    bool const surligne = lis();

    UniChaine const autre = ctrl.CreeJeu(UniChaine(u"Autre"), UniChemin(), false);
    // The new set holds the opposite of the current value, so the checks after activation cannot
    // pass unless the value really came from that set. Sets use the dotted form of the key.
    ctrl.DonneJeu(autre)->MetsBooleen(reglage->DonneCle(u'.'), !surligne);
    ASSERT_TRUE(CtrlJeuxDeReglages::EcrisJeu(*ctrl.DonneJeu(autre)));
    AbonneEssai abonne;
    prefs.Abonne(&abonne);
    AppliEssais()->ViderJournal();
    prefs.ActiveJeuDeReglages(autre);
    EXPECT_EQ(reglage->ValeurBooleen(), !surligne);
    // Two levels are checked: the catalogue's setting just above, and here the engine preference
    // that depends on it.
    EXPECT_EQ(lis(), !surligne);
    // Activation makes the chosen set the parent of the current one.
    EXPECT_EQ(ctrl.DonneNomJeuParent(), autre);
    EXPECT_EQ(abonne.codes, (std::vector<unsigned int>{200}));
    // The active set received the values.
    EXPECT_TRUE(ctrl.DonneJeuCourant()->Contient(*ctrl.DonneJeu(autre), true));
    // A notice to the correctors is optional here, since it depends on the setting's impact. If
    // one was sent, its flags must include at least one bit meant for correctors.
    for (QString const &ligne : AppliEssais()->Journal())
        if (ligne.startsWith(QStringLiteral("NotifieCorrecteursChangementReglages"))) {
            bool lu = false;
            // A journal line ends like "... 0x4": section takes "0x4" after the first space,
            // mid(2) drops "0x", and the remaining "4" is read in base 16. The flag lu tells a
            // failed reading from a true 0.
            unsigned int const d = ligne.section(QLatin1Char(' '), 1).mid(2).toUInt(&lu, 16);
            EXPECT_TRUE(lu && (d & Prefs::kMasqueDrapeauxCorrecteurs) != 0) << ligne.toStdString();
        }

    // Its own identifier: the parent stays, still saved and announced.
    prefs.ActiveJeuDeReglages(ctrl.DonneIdentifiantJeuCourant());
    EXPECT_EQ(ctrl.DonneNomJeuParent(), autre);
    // The second activation adds one more notice to the first, giving two in all.
    EXPECT_EQ(abonne.codes.size(), 2u);
    prefs.Desabonne(&abonne);
    // Puts the engine preference back to the value noted before the activation.
    mets(surligne);
}

// Takes one project folder through its whole life: no file, a file not marked current, an edition
// that is kept, a reopening that activates the project, and an edition that is abandoned. Each
// stage starts from the files left by the one before, so their order matters.
TEST_F(Magasin, OuvertureDeProjet)
{
    PrefsQt &prefs = Cree();
    prefs.RechargeJeuDeReglages();
    CtrlJeuxDeReglages &ctrl = *CtrlJeuxDeReglages::Instance();
    UniChaine const courant = ctrl.DonneIdentifiantJeuCourant();
    QTemporaryDir projet;
    QString const config = projet.path() + QStringLiteral("/QuorvelConfig");
    // The snapshot lies beside the configuration under the same name with a leading dot. Its
    // presence or absence on disk shows which state the edition is in.
    QString const instantane = projet.path() + QStringLiteral("/.QuorvelConfig");

    // No readable file: false, only the folder recorded.
    EXPECT_FALSE(prefs.OuvreConfigProjet(UniChemin(projet.path())));
    // The folder is remembered even though opening failed, but no "(local)" set may be registered.
    EXPECT_EQ(QString(ctrl.DonneDossierProjet()), projet.path());
    EXPECT_FALSE(ctrl.DonneJeu(UniChaine(u"(local)")));

    // Without identifier and without "Courant": "(local)" and false written,
    // no snapshot, the user's set stays active.
    ASSERT_TRUE(EcrisFichier(config, JeuJson(QJsonObject{{QStringLiteral("Nom"), QStringLiteral("Projet")}})));
    EXPECT_TRUE(prefs.OuvreConfigProjet(UniChemin(projet.path())));
    QJsonObject attributs = LisJson(config).value(QStringLiteral("attributs")).toObject();
    EXPECT_EQ(attributs.value(QStringLiteral("Identifiant")).toString(), QStringLiteral("(local)"));
    // The fallback given to toBool is true, so this passes only if the file really holds a false;
    // a missing attribute would fail.
    EXPECT_FALSE(attributs.value(QStringLiteral("Courant")).toBool(true));
    EXPECT_FALSE(QFile::exists(instantane));
    // The project's set is now known to the controller, yet the user's own set remains the active
    // one.
    EXPECT_EQ(ctrl.DonneIdentifiantJeuCourant(), courant);
    EXPECT_FALSE(prefs.JeuLocalEstCourant());
    ASSERT_TRUE(ctrl.DonneNomJeuLocal().has_value());

    // Questions: no snapshot, not active → "save the current set there?".
    EXPECT_FALSE(prefs.InstantaneDiffere());
    // Kept while not active: the project takes the current set's values.
    ctrl.DonneJeuCourant()->MetsEntier(UniChaine(u"essai.projet"), 5);
    // The active set is saved before the edition ends, so the value 5 is in its file as well as in
    // memory.
    ASSERT_TRUE(ctrl.SauvegardeJeuCourant());
    EXPECT_TRUE(prefs.TermineEditionConfigProjet(true));
    attributs = LisJson(config).value(QStringLiteral("attributs")).toObject();
    EXPECT_EQ(attributs.value(QStringLiteral("Identifiant")).toString(), QStringLiteral("(local)"));
    EXPECT_EQ(attributs.value(QStringLiteral("Heritage")).toString(), QStringLiteral("(local)"));
    // Keeping the edition replaces the name: "Projet" from the original file gives way to the
    // file's own name.
    EXPECT_EQ(attributs.value(QStringLiteral("Nom")).toString(), QStringLiteral("QuorvelConfig"));
    // This mark is what makes the next opening of the same folder activate the project's set and
    // create the snapshot.
    EXPECT_TRUE(attributs.value(QStringLiteral("Courant")).toBool());
    // A dotted key is stored as nested objects: "essai.projet" is found under prefs, then essai,
    // then projet.
    EXPECT_EQ(LisJson(config).value(QStringLiteral("prefs")).toObject().value(QStringLiteral("essai")).toObject()
                  .value(QStringLiteral("projet")).toInt(),
              5);
    EXPECT_FALSE(QFile::exists(instantane));
    // Removing the local set takes it out of the controller but leaves the project's file on disk,
    // which the reopening below depends on.
    prefs.SupprimeJeuLocal();
    EXPECT_TRUE(QFile::exists(config));
    EXPECT_FALSE(ctrl.DonneJeu(UniChaine(u"(local)")));

    // Marked current: the snapshot is made and the project's set is active.
    EXPECT_TRUE(prefs.OuvreConfigProjet(UniChemin(projet.path())));
    EXPECT_TRUE(QFile::exists(instantane));
    EXPECT_TRUE(prefs.JeuLocalEstCourant());
    EXPECT_EQ(QString(ctrl.DonneIdentifiantJeuCourant()), QStringLiteral("(local)"));
    // The snapshot has just been made from the same values, so no difference can be reported yet.
    EXPECT_FALSE(prefs.InstantaneDiffere());
    // A setting only in the active set does not matter; one missing from it does.
    ctrl.DonneJeuCourant()->MetsEntier(UniChaine(u"essai.nouveau"), 1);
    // The comparison goes one way: the setting added to the active set is missing from the
    // snapshot, and that does not count as a difference.
    EXPECT_FALSE(prefs.InstantaneDiffere());
    // The braces matter: with parentheses this line would declare a function taking a UniChemin
    // instead of creating an object.
    PrefsJson cliche{UniChemin(instantane)};
    // The snapshot is read before a value is added and written back, so the settings it already
    // held are preserved.
    ASSERT_TRUE(CtrlJeuxDeReglages::LisJeu(cliche));
    cliche.MetsEntier(UniChaine(u"essai.seulement"), 9);
    ASSERT_TRUE(CtrlJeuxDeReglages::EcrisJeu(cliche));
    EXPECT_TRUE(prefs.InstantaneDiffere());
    // This set lives in a memory buffer with no file behind it. It serves as a list of settings to
    // look for in other sets.
    PrefsJson question(std::make_shared<nbk::TamponMemoire>());
    question.MetsEntier(UniChaine(u"essai.seulement"), 9);
    EXPECT_TRUE(ctrl.InstantaneContientReglages(question));
    // The value 9 was added to the snapshot file and not to the active set, yet the question asked
    // about "(local)" is also answered with yes.
    EXPECT_TRUE(ctrl.JeuContientReglages(UniChaine(u"(local)"), &question));
    question.MetsEntier(UniChaine(u"essai.absent"), 1);
    // One missing setting is enough for a no: the question now holds two, and the snapshot has
    // just the first.
    EXPECT_FALSE(ctrl.InstantaneContientReglages(question));

    // Ended without keeping: the snapshot comes back, then disappears.
    ctrl.DonneJeuCourant()->MetsEntier(UniChaine(u"essai.projet"), 6);
    // The value 6 is saved before the edition is abandoned, so the 5 expected below shows that the
    // snapshot's contents really replaced the saved ones.
    ASSERT_TRUE(ctrl.SauvegardeJeuCourant());
    EXPECT_TRUE(prefs.TermineEditionConfigProjet(false));
    EXPECT_EQ(LisJson(config).value(QStringLiteral("prefs")).toObject().value(QStringLiteral("essai")).toObject()
                  .value(QStringLiteral("projet")).toInt(),
              5);
    EXPECT_FALSE(QFile::exists(instantane));
    prefs.SupprimeJeuLocal();
    EXPECT_TRUE(QFile::exists(config));
}

// A normal save must reach both the hive and the current set's file. The second half makes each of
// them unwritable in turn: Ecris has to answer false when either one fails, and succeed again once
// the obstacle is gone.
TEST_F(Magasin, SauvegardeNormaleEtEcrituresEchouees)
{
    PrefsQt &prefs = Cree();
    prefs.RechargeJeuDeReglages();
    Catalogue().MetsNumeroEdition(42);
    prefs.SauvegardeNormale();
    EXPECT_EQ(Catalogue().DonneNumeroEdition(), 42);
    EXPECT_TRUE(CtrlJeuxDeReglages::Instance()->DonneJeuCourant()->EstIdentiqueSurDisque());
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.numeroEditionQuorvel")).toString(),
              QStringLiteral("dw:42"));
    EXPECT_TRUE(prefs.Ecris(true));

    // The hive cannot be written: a folder stands at its file.
    QString const ruche = FichierRucheUtilisateur();
    ASSERT_TRUE(QFile::remove(ruche));
    // A folder with the file's own name blocks writing without relying on permissions, which a
    // privileged account could bypass.
    ASSERT_TRUE(QDir().mkpath(ruche));
    // A change is needed for the failure to appear, because an unchanged store would have nothing
    // new to write.
    Catalogue().MetsNumeroEdition(43);
    EXPECT_FALSE(prefs.Ecris(false));
    QDir(ruche).removeRecursively();
    EXPECT_TRUE(prefs.Ecris(false));
    // The current set cannot be written: the same.
    QString const jeu = QString(CtrlJeuxDeReglages::Instance()->DonneJeuCourant()->DonneChemin());
    ASSERT_TRUE(QFile::remove(jeu));
    ASSERT_TRUE(QDir().mkpath(jeu));
    // As with the hive, the set is modified first so that there is something to write to the
    // blocked path.
    CtrlJeuxDeReglages::Instance()->DonneJeuCourant()->MetsEntier(UniChaine(u"essai.echec"), 1);
    EXPECT_FALSE(prefs.Ecris(false));
    QDir(jeu).removeRecursively();
    // The same change is still waiting, so this save succeeds without setting the value again.
    EXPECT_TRUE(prefs.Ecris(false));
}

TEST_F(Magasin, RucheInchangeeNonReecriteRucheDisparueReecrite)
{
    PrefsQt &prefs = Cree();
    prefs.RechargeJeuDeReglages();
    ASSERT_TRUE(prefs.Ecris(false));
    QString const cle = CleAdaptateurs2("preferences.fenetres.demarrage");
    {
        // A separate QSettings removes the key behind the store's back. The inner block matters:
        // destroying the object writes the change to the file before the store saves.
        QSettings ruche(FichierRucheUtilisateur(), QSettings::IniFormat);
        ruche.remove(cle);
    }
    // Nothing changed: the hive is not rewritten.
    ASSERT_TRUE(prefs.Ecris(false));
    // The removed key serves as a witness: had the store rewritten the file, "demarrage" would be
    // back.
    EXPECT_FALSE(LisRuche(FichierRucheUtilisateur(), cle).isValid());
    // A change is written with everything else.
    Catalogue().MetsNumeroEdition(7);
    ASSERT_TRUE(prefs.Ecris(false));
    // Only the edition number was changed, yet the removed key returns, so a write puts out the
    // full contents and not just the differences.
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), cle).toString(), QStringLiteral("dw:1"));
    // A hive file that disappeared is written whole again.
    ASSERT_TRUE(QFile::remove(FichierRucheUtilisateur()));
    ASSERT_TRUE(prefs.Ecris(false));
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), cle).toString(), QStringLiteral("dw:1"));
    // The first store's values must be there again too, not just those of the catalogue.
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), GroupeProduit() + QStringLiteral("/Adaptateurs/bibliotheque/mot"))
                  .toString(),
              QStringLiteral("sz:Quorvel"));
}

// A save after changes to both stores writes the hive's file once, and a file
// that cannot be written is answered and recorded for the user.
TEST_F(Magasin, UneSauvegardeEcritLaRucheUneFois)
{
    PrefsQt &prefs = Cree();
    prefs.RechargeJeuDeReglages();
    // This first save brings the file up to date, so that the counter created next sees just the
    // writes caused by the changes below.
    ASSERT_TRUE(prefs.Ecris(false));
    soutien::CompteurEcrituresFichier compteur(FichierRucheUtilisateur());
    ASSERT_TRUE(compteur.EstPret());
    // Adding to the current number guarantees a new value whatever the catalogue held before.
    Catalogue().MetsNumeroEdition(Catalogue().DonneNumeroEdition() + 5);
    // This value ends up under Adaptateurs2 and the library's word below under Adaptateurs. Saving
    // the two groups separately would make the counter show more than 1.
    prefs.MetsValeur(UniChaine(u"essai/fenetre"), QVariant(12));
    prefs.DonnePrefsBibliotheque().mot = UniChaine(u"sauvé");
    ASSERT_TRUE(prefs.Ecris(false));
    EXPECT_EQ(compteur.Ecritures(), 1);
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.numeroEditionQuorvel")).toString(),
              QStringLiteral("dw:%1").arg(Catalogue().DonneNumeroEdition()));
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("essai.fenetre")).toString(), QStringLiteral("dw:12"));
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), GroupeProduit() + QStringLiteral("/Adaptateurs/bibliotheque/mot"))
                  .toString(),
              QStringLiteral("sz:sauvé"));

    // The hive's file cannot be written: the save answers false, the failure
    // names the file, and the next save writes what this one could not.
    EffaceEchecEcriturePreferences();
    QString const ruche = FichierRucheUtilisateur();
    ASSERT_TRUE(QFile::remove(ruche));
    ASSERT_TRUE(QDir().mkpath(ruche));
    Catalogue().MetsNumeroEdition(Catalogue().DonneNumeroEdition() + 1);
    // The answer alone would not tell the user which file failed, so the recorded failure must
    // also name the hive's path.
    EXPECT_FALSE(prefs.Ecris(false));
    EXPECT_EQ(DonneEchecEcriturePreferences().fichier, ruche);
    ASSERT_TRUE(QDir(ruche).removeRecursively());
    ASSERT_TRUE(prefs.Ecris(false));
    // The number changed before the failed save is written now without being set again, so a
    // failure must not mark the change as saved.
    EXPECT_EQ(LisRuche(ruche, CleAdaptateurs2("preferences.numeroEditionQuorvel")).toString(),
              QStringLiteral("dw:%1").arg(Catalogue().DonneNumeroEdition()));
    // The file was removed earlier, so finding this older value shows that the whole contents were
    // written, not just the pending number.
    EXPECT_EQ(LisRuche(ruche, CleAdaptateurs2("essai.fenetre")).toString(), QStringLiteral("dw:12"));
}

// ---- Fonts and colours ----

int PixelsPour(double points) { return qRound(points * 96.0 / 72.0); }

// Covers a text scale that is absent, valid, switched off in the hive, negative or not a number;
// the last three fall back to 1.0. For each, it checks the sizes of the interface roles and of the
// user fonts derived from them.
TEST_F(Magasin, PolicesAuFacteurUnEtUnQuart)
{
    struct {
        char const *nom;
        // Null stands for an environment variable that is not set, which is different from one
        // holding an unusable text.
        char const *facteur;
        bool desactive;
        double attendu;
    } const cas[] = {{"1.0", nullptr, false, 1.0},
                     {"1.25", "1.25", false, 1.25},
                     {"1.25 coupé", "1.25", true, 1.0},
                     {"invalide", "-3", false, 1.0},
                     {"pas un nombre", "grand", false, 1.0}};
    QString const famille = QGuiApplication::font().family();
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The old store is released first, and the variable and the hive switch are set before the
        // new one is created, so each row starts from its own factor.
        PrefsQt::LibereInstance();
        if (c.facteur != nullptr)
            qputenv("QUORVEL_FACTEUR_ECHELLE_TEXTE", c.facteur);
        else
            qunsetenv("QUORVEL_FACTEUR_ECHELLE_TEXTE");
        EcrisRuche(FichierRucheUtilisateur(), GroupeProduit() + QStringLiteral("/Installation/DesactiveFacteurAccessibilite"),
                   c.desactive ? QStringLiteral("dw:1") : QStringLiteral("dw:0"));
        PrefsQt &prefs = Cree();
        double const f = c.attendu;
        EXPECT_DOUBLE_EQ(prefs.DonneFacteurEchelleTexte(), f);
        EXPECT_EQ(prefs.DonnePolice(0).family(), famille);
        // Sizes are given in points and converted at 96 dots per inch: 9 points make 12 pixels at
        // factor 1.0, and 11.25 points make 15 at 1.25.
        EXPECT_EQ(prefs.DonnePolice(0).pixelSize(), PixelsPour(9 * f));
        // The offset is applied after scaling and is not scaled itself. At 1.25 the size is 11.25
        // - 4 = 7.25 points, or 10 pixels; scaling the difference would give 6.25 points, or 8
        // pixels.
        EXPECT_EQ(prefs.DonnePolice(7).pixelSize(), PixelsPour(9 * f - 4));
        EXPECT_EQ(prefs.DonnePolice(26).pixelSize(), PixelsPour(16 * f));
        // Here too the 1.5 is added after scaling: 10.5 points give 14 pixels at 1.0, and 12.75
        // points give 17 at 1.25.
        EXPECT_EQ(prefs.DonnePolice(25).pixelSize(), PixelsPour(9 * f + 1.5));
        EXPECT_EQ(prefs.DonnePolice(1).weight(), QFont::DemiBold);
        EXPECT_EQ(prefs.DonnePolice(5).weight(), QFont::DemiBold);
        EXPECT_EQ(prefs.DonnePolice(21), prefs.DonnePolice(0));
        // Roles 13 to 16 keep their point sizes.
        EXPECT_EQ(prefs.DonnePolice(13).pointSize(), 11);
        EXPECT_EQ(prefs.DonnePolice(14).pointSize(), 12);
        EXPECT_EQ(prefs.DonnePolice(15).pointSize(), 10);
        // The user fonts default to roles 13 to 15 at the size the font
        // database resolves, scaled.
        auto const resolu = [](int points) {
            // The font system may not provide the exact size requested, so the expected value uses
            // the size that QFontInfo reports for the same family, not the requested number.
            QFont police(QGuiApplication::font().family());
            police.setPointSize(points);
            return QFontInfo(police).pointSizeF();
        };
        // The even types 0, 2 and 4 match roles 13, 14 and 15, with requested sizes of 11, 12 and
        // 10 points. Unlike those roles, they do follow the text scale.
        EXPECT_EQ(prefs.DonneTaillePoliceEnPixels(0), PixelsPour(resolu(11) * f));
        EXPECT_EQ(prefs.DonneTaillePoliceEnPixels(2), PixelsPour(resolu(12) * f));
        EXPECT_EQ(prefs.DonneTaillePoliceEnPixels(4), PixelsPour(resolu(10) * f));
        EXPECT_EQ(QString(prefs.DonneNomPoliceStandard()), famille);
        // A role never set answers role 2.
        EXPECT_EQ(prefs.DonnePolice(40), prefs.DonnePolice(2));
    }
    // The environment belongs to the whole process, so the variable is cleared to keep it from
    // affecting later tests.
    qunsetenv("QUORVEL_FACTEUR_ECHELLE_TEXTE");
}

TEST_F(Magasin, PolicesHorsTypesEtPolicesDeLUtilisateur)
{
    QFont choisie(QStringLiteral("DejaVu Sans Mono"));
    choisie.setPointSize(14);
    // The description is surrounded by spaces on purpose; it must still be recognised as the
    // chosen font.
    EcrisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.interfaceGenerale.policeGuidesQ9_DPI"),
               QStringLiteral("sz:  ") + choisie.toString() + QStringLiteral("  "));
    EcrisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.interfaceGenerale.policeCorrecteurQ9_DPI"),
               QStringLiteral("sz:"));
    PrefsQt &prefs = Cree();
    // Type 6 lies just past the user fonts and -1 just before them. Sizes fall back to 10 and the
    // name to an empty string.
    EXPECT_EQ(prefs.DonneTaillePoliceEnPoints(6), 10);
    EXPECT_EQ(prefs.DonneTaillePoliceEnPixels(-1), 10);
    EXPECT_TRUE(prefs.DonneNomPolice(6).EstVide());
    EXPECT_EQ(prefs.DonnePolice(10).family(), QStringLiteral("DejaVu Sans Mono"));
    // Role 10 follows the stored guides font. Its 14 points pass through QFontInfo first, because
    // the machine may resolve them to another size.
    EXPECT_EQ(prefs.DonnePolice(10).pixelSize(), PixelsPour(QFontInfo(choisie).pointSizeF()));
    // An empty stored description gives the default corrector font.
    EXPECT_EQ(prefs.DonneTaillePoliceEnPixels(4), PixelsPour(QFontInfo(prefs.DonnePolice(15)).pointSizeF()));
    // The catalogue's font defaults come from the store.
    Catalogue().InitialisePolicesParDefaut();
    nbk::TamponMemoire const *blob = Catalogue().DonneReglageQuorvel(ReglagesQuorvel::kIdPoliceGuides)->ValeurBlob();
    QFont defaut;
    // The blob holds the font's description as UTF-8. The length is passed explicitly, so the
    // reading does not depend on a terminating zero.
    ASSERT_TRUE(defaut.fromString(QString::fromUtf8(reinterpret_cast<char const *>(blob->PreteDonneesBrutes()),
                                                    qsizetype(blob->Taille()))));
    // The default is 12 points and not the 14 of the stored user font: the setting's default and
    // the user's choice must stay separate.
    EXPECT_EQ(defaut.pointSize(), 12);
}

TEST_F(Magasin, CouleursDesSurlignes)
{
    PrefsQt &prefs = Cree();
    // Highlight colours are kept in the catalogue as the raw bytes of a colour name, so the helper
    // fills a buffer with the name and gives that to the setting.
    auto const metsCouleur = [&](IdReglage id, QByteArray const &nom) {
        nbk::TamponMemoire t(64, false);
        t.Mets(nom.constData(), uint64_t(nom.size()));
        Catalogue().DonneReglageQuorvel(id)->MetsValeur(t);
    };
    EXPECT_EQ(prefs.DonneCouleur(true), (Prefs::sCouleurPrefs{154, 255, 253}));
    EXPECT_EQ(prefs.DonneCouleur(false), (Prefs::sCouleurPrefs{0, 166, 255}));
    metsCouleur(ReglagesQuorvel::kIdCouleurSurlignes, "#123456");
    // The components come out as blue, green, red: "#123456" has red 0x12, green 0x34 and blue
    // 0x56, hence 0x56 first.
    EXPECT_EQ(prefs.DonneCouleur(true), (Prefs::sCouleurPrefs{0x56, 0x34, 0x12}));
    metsCouleur(ReglagesQuorvel::kIdCouleurSurlignesSecondaires, "#80102030");
    // With eight digits Qt reads the first pair as alpha. The 0x80 is dropped and 10, 20, 30 come
    // back reversed.
    EXPECT_EQ(prefs.DonneCouleur(false), (Prefs::sCouleurPrefs{0x30, 0x20, 0x10}));
    metsCouleur(ReglagesQuorvel::kIdCouleurSurlignes, "pas une couleur");
    // An unreadable name gives the primary default again, not black and not the colour set
    // earlier; the empty name below does the same.
    EXPECT_EQ(prefs.DonneCouleur(true), (Prefs::sCouleurPrefs{154, 255, 253}));
    metsCouleur(ReglagesQuorvel::kIdCouleurSurlignes, QByteArray());
    EXPECT_EQ(prefs.DonneCouleur(true), (Prefs::sCouleurPrefs{154, 255, 253}));
}

// ---- Imposed values ----

TEST_F(Magasin, ValeursImposees)
{
    PrefsQt &prefs = Cree();
    Reglage *wikipedia = Ling().DonneAccesWikipedia();
    // When the imposed value should decide, the current value is set to its opposite. When the
    // imposed value is unusable, the expected result equals the current value. Thus "dw:1" with
    // false must give true, while "dw:7" with false must stay false.
    struct {
        char const *nom;
        QString code;
        bool courant;
        bool attendu;
    } const cas[] = {
        {"entier 1", QStringLiteral("dw:1"), false, true},   {"entier 0", QStringLiteral("dw:0"), true, false},
        {"texte 1", QStringLiteral("sz:1"), false, true},    {"texte true", QStringLiteral("sz:true"), false, true},
        {"texte false", QStringLiteral("sz:false"), true, false},
        {"texte autre", QStringLiteral("sz:oui"), true, true},
        {"entier 7", QStringLiteral("dw:7"), false, false},  {"liste", QStringLiteral("msz:1:1"), true, true},
        {"binaire", QStringLiteral("bin:01"), false, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Impose(wikipedia, c.code);
        wikipedia->MetsValeur(c.courant);
        EXPECT_EQ(prefs.DonneAccesWikipediaImpose(), c.attendu);
    }
    // Nothing imposed: the current value.
    QFile::remove(FichierRucheMachine());
    wikipedia->MetsValeur(true);
    EXPECT_TRUE(prefs.DonneAccesWikipediaImpose());
    EXPECT_TRUE(prefs.DonneListeImposee().empty());
    // With nothing imposed the integer is 1, and the pair's second member below is false to say
    // that no search engine is imposed.
    EXPECT_EQ(prefs.DonneEntierImpose(), 1);
    EXPECT_FALSE(prefs.DonneMoteurRechercheExterneImposeEtEtat().second);

    Reglage *complements = Ling().ComplementsUtilisateur();
    // Empty elements are kept: "a;;b" splits into "a", an empty string and "b".
    Impose(complements, QStringLiteral("sz:a;;b"));
    std::vector<UniChaine> const liste = prefs.DonneListeImposee();
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_TRUE(liste[1].EstVide());
    EXPECT_EQ(QString(liste[2]), QStringLiteral("b"));
    Impose(complements, QStringLiteral("sz:") + QString(10000, QLatin1Char(';')));
    // Ten thousand separators delimit 10001 empty elements, so a long list must not be cut short
    // or collapsed.
    EXPECT_EQ(prefs.DonneListeImposee().size(), 10001u);
    // The list has to be given as one text with semicolons; a value of the hive's own list kind
    // yields nothing.
    Impose(complements, QStringLiteral("msz:2:a,b"));
    EXPECT_TRUE(prefs.DonneListeImposee().empty());

    Impose(Ling().MoteurRechercheExterne(), QStringLiteral("dw:2"));
    EXPECT_EQ(prefs.DonneMoteurRechercheExterneImposeEtEtat(), std::make_pair(2, true));
    Impose(Ling().MoteurCartes(), QStringLiteral("dw:3"));
    EXPECT_EQ(prefs.DonneEntierImpose(), 3);
    Impose(Ling().MoteurCartes(), QStringLiteral("sz:trois"));
    // A text that is not a number gives the same 1 as no imposed value at all.
    EXPECT_EQ(prefs.DonneEntierImpose(), 1);

    // Loading gives the engine the imposed values.
    Impose(wikipedia, QStringLiteral("dw:0"));
    // The current value is made the opposite of the imposed one, so a false in the engine must
    // come from the machine hive.
    wikipedia->MetsValeur(true);
    prefs.ChargePreferences(UniChaine());
    EXPECT_FALSE(Moteur().AccesWikipedia());
    QFile::remove(FichierRucheMachine());
}

// ---- Network deployment ----

class ReseauEssai : public Magasin {
protected:
    // Replaces the whole deployment: the singleton is released, a new file written and then
    // loaded. A failed ASSERT in here ends this helper only, not the test that called it.
    void Deploie(QMap<QString, QVariant> const &valeurs)
    {
        ReseauIni::LibereSingleton();
        QString const fichier = dossier.path() + QStringLiteral("/ReseauQuorvel.ini");
        // QSettings keeps the keys already in a file, so without this removal a setting from an
        // earlier row would still apply to the next.
        QFile::remove(fichier);
        {
            // The inner block destroys the QSettings and so writes the file out before
            // ReseauIniQuorvel reads it.
            QSettings ini(fichier, QSettings::IniFormat);
            ini.setValue(QStringLiteral("GestionnaireReseau/typReseauIni"), 1);
            for (auto it = valeurs.begin(); it != valeurs.end(); ++it)
                ini.setValue(it.key(), it.value());
        }
        ASSERT_NE(ReseauIniQuorvel::Instance(false, UniChaine(fichier)), nullptr);
    }
    QTemporaryDir dossier;
};

TEST_F(ReseauEssai, EtatsReseauContreValeursStockees)
{
    // State 0 forces false and 1 forces true over the stored value. States 2 and 3 let the stored
    // value stand, as do an absent key and the unknown number 9.
    struct {
        char const *nom;
        int etat;
        bool stocke;
        bool attendu;
    } const cas[] = {
        {"3 et faux stocké", 3, false, false}, {"3 et vrai stocké", 3, true, true},
        {"2 et vrai stocké", 2, true, true},   {"2 et faux stocké", 2, false, false},
        {"0", 0, true, false},                 {"1", 1, false, true},
        {"absent", -1, true, true},            {"inconnu 9", 9, false, false},
    };
    PrefsQt &prefs = Cree();
    UniChaine const cle = Ling().DonneAccesWikipedia()->DonneCle(u'/');
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QMap<QString, QVariant> valeurs;
        // A negative state means that the key is left out of the file, which is not the same as
        // writing an unknown number.
        if (c.etat >= 0)
            valeurs.insert(QStringLiteral("Configuration/ComplementWikipediaAcces"), c.etat);
        Deploie(valeurs);
        // The stored value is placed directly in the second store, and loading then combines it
        // with the network state. Both the setting and the engine must show the result.
        prefs.DonnePrefsAdaptateurs2().Mets(cle, c.stocke);
        prefs.ChargePreferences(UniChaine());
        EXPECT_EQ(Ling().DonneAccesWikipedia()->ValeurBooleen(), c.attendu);
        EXPECT_EQ(Moteur().AccesWikipedia(), c.attendu);
    }
}

TEST_F(ReseauEssai, PresetSansValeurStockeeEtListesEtDroits)
{
    // The deployment is installed before the store is created, so this test covers the values
    // applied at creation. With no stored Wikipedia value, state 3 supplies true, whereas in the
    // table above it gave way to a stored false.
    Deploie({{QStringLiteral("Configuration/ComplementWikipediaAcces"), 3},
             {QStringLiteral("Configuration/ComplementAutreAcces"), 0},
             {QStringLiteral("Configuration/CDP"), 0},
             {QStringLiteral("Configuration/CDA"), 3},
             {QStringLiteral("Configuration/PermettrePrononciation"), 0},
             {QStringLiteral("Configuration/TypeProxy"), 3},
             {QStringLiteral("Configuration/AdresseProxy"), QStringLiteral("mandataire.exemple")},
             {QStringLiteral("Configuration/PortProxy"), 3128}});
    // The list is given an element beforehand, so the empty list expected below shows that
    // creating the store really cleared it.
    Ling().ComplementsUtilisateur()->MetsValeur(std::vector<UniChaine>{UniChaine(u"x")});
    PrefsQt &prefs = Cree();
    EXPECT_TRUE(Ling().DonneAccesWikipedia()->ValeurBooleen());
    EXPECT_EQ(Ling().ComplementsUtilisateur()->ValeurListeDeChaines().Taille(), 0u);
    EXPECT_FALSE(Moteur().OnPermetCreationEtAjoutDeDicoPerso());
    EXPECT_TRUE(Moteur().OnPermetCreationEtAjoutDeDicoAlerte());
    // The sense is inverted: the deployment says whether pronunciation is permitted, the setting
    // whether audio is disabled, so 0 becomes true.
    EXPECT_TRUE(Ling().DonneDesactiverAudioDico()->ValeurBooleen());
    EXPECT_EQ(Catalogue().DonneTypeProxy(), 3);
    EXPECT_EQ(QString(Catalogue().DonneAdresseProxy()), QStringLiteral("mandataire.exemple"));
    EXPECT_EQ(Catalogue().DonnePortProxy(), 3128);
    (void)prefs;
}

TEST_F(ReseauEssai, MoteurDeRechercheExterne)
{
    // Engine names must match exactly, including case: "Bing" gives 2, while "bing" and an unknown
    // name leave 0. If the machine hive imposes the engine, access state 2 leaves the setting
    // alone, whereas access state 0 still applies the network's choice.
    struct {
        char const *nom;
        char const *moteur;
        int etatAcces;
        bool impose;
        int attendu;
    } const cas[] = {
        {"Bing", "Bing", -1, false, 2},
        {"DuckDuckGo", "DuckDuckGo", 3, false, 3},
        {"inconnu", "Altavista", -1, false, 0},
        {"casse", "bing", -1, false, 0},
        {"imposé, accès préréglé", "Bing", 2, true, 0},
        {"imposé, accès forcé", "Bing", 0, true, 2},
    };
    PrefsQt &prefs = Cree();
    Reglage *moteur = Ling().MoteurRechercheExterne();
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QMap<QString, QVariant> valeurs{{QStringLiteral("Configuration/MoteurRechercheExterne"),
                                         QString::fromLatin1(c.moteur)}};
        if (c.etatAcces >= 0)
            valeurs.insert(QStringLiteral("Configuration/ComplementMoteurRechercheAcces"), c.etatAcces);
        Deploie(valeurs);
        // The machine hive is cleared for each row, since an engine imposed by an earlier one
        // would change the outcome.
        QFile::remove(FichierRucheMachine());
        // The imposed 1 differs from both possible results of these rows, 0 and 2, so a mistaken
        // copy of it would show.
        if (c.impose)
            Impose(moteur, QStringLiteral("dw:1"));
        moteur->MetsValeur(0);
        // The live setting and its stored value are both reset to 0, so the preceding row's engine
        // cannot pass for this row's result.
        prefs.DonnePrefsAdaptateurs2().Mets(moteur->DonneCle(u'/'), 0);
        prefs.AppliqueConfigurationReseau(false);
        EXPECT_EQ(moteur->ValeurEntier(), c.attendu);
    }
    QFile::remove(FichierRucheMachine());
}

// Works on two copies of the catalogue, so the live one stays unchanged and can serve as a
// reference at the end.
TEST_F(Magasin, CopieDesReglagesDeControleDAcces)
{
    PrefsQt &prefs = Cree();
    ReglagesQuorvel source(Catalogue());
    ReglagesQuorvel destination(Catalogue());
    ReglagesLing &de = *source.DonneReglagesLing();
    // Booleans are negated rather than set to a fixed value, which guarantees that source and
    // destination differ before the copy.
    de.DonneAccesWikipedia()->MetsValeur(!de.DonneAccesWikipedia()->ValeurBooleen());
    de.MoteurRechercheExterne()->MetsValeur(3);
    de.ComplementsUtilisateur()->MetsValeur(std::vector<UniChaine>{UniChaine(u"c1"), UniChaine(u"c2")});
    de.MoteurGDT()->MetsValeur(!de.MoteurGDT()->ValeurBooleen());
    prefs.ReporteReglagesRecherche(source, destination);
    ReglagesLing &vers = *destination.DonneReglagesLing();
    EXPECT_EQ(vers.DonneAccesWikipedia()->ValeurBooleen(), de.DonneAccesWikipedia()->ValeurBooleen());
    EXPECT_EQ(vers.MoteurRechercheExterne()->ValeurEntier(), 3);
    EXPECT_EQ(vers.ComplementsUtilisateur()->ValeurListeDeChaines().Taille(), 2u);
    EXPECT_EQ(vers.MoteurGDT()->ValeurBooleen(), de.MoteurGDT()->ValeurBooleen());
    EXPECT_TRUE(source.ComplementsDeRechercheOntChange(Catalogue()));
    // The two last checks complete each other: the source is seen as changed against the live
    // catalogue, so the absence of change here means that the copy brought the complements across.
    EXPECT_FALSE(destination.ComplementsDeRechercheOntChange(source));
}

// ---- Older versions ----

TEST_F(Magasin, VersionsPrecedentes)
{
    // An earlier version counts only if its hive holds the "Adaptateurs/bibliotheque" group;
    // guides or other groups are ignored. In the last row 11.0 has just the guides, yet the
    // library under 10.0 is still found.
    struct {
        char const *nom;
        std::vector<std::pair<char16_t const *, char const *>> groupes;
        bool attendu;
    } const cas[] = {
        {"aucune", {}, true},
        {"10.0 guides seulement", {{u"10.0", "Adaptateurs/guides"}}, true},
        {"10.0 sans Adaptateurs", {{u"10.0", "Preferences"}}, true},
        {"11.0 bibliotheque", {{u"11.0", "Adaptateurs/bibliotheque"}}, false},
        {"10.0 bibliotheque", {{u"10.0", "Adaptateurs/bibliotheque"}, {u"11.0", "Adaptateurs/guides"}}, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsQt::LibereInstance();
        // The whole user hive is deleted for each row, otherwise groups written for one version
        // would be found in the next.
        QFile::remove(FichierRucheUtilisateur());
        for (auto const &[version, groupe] : c.groupes) {
            QString const base = GroupeProduit(version) + QLatin1Char('/') + QString::fromLatin1(groupe);
            EcrisRuche(FichierRucheUtilisateur(), base + QStringLiteral("/@@"), QString());
            EcrisRuche(FichierRucheUtilisateur(), base + QStringLiteral("/mot"), QStringLiteral("sz:x"));
        }
        EXPECT_EQ(Cree().EstSansVersionPrecedente(), c.attendu);
    }
}

// The folder is chosen in order of precedence and written under the product's own key. Successive
// removals show the next choice taking over: the roaming folder, then the one named by version
// 6.0, then the user folder.
TEST_F(Magasin, DossierDesDictionnairesPersonnels)
{
    QString const cle = GroupeProduit() + QStringLiteral("/preferences/emplacement/dictionnairePersonnel");
    QTemporaryDir ancien;
    // No 11.0 value, the roaming folder exists, a 6.0 value names another folder.
    QDir().mkpath(DossierDonneesApplication());
    EcrisRuche(FichierRucheUtilisateur(), GroupeProduit(u"6.0") + QStringLiteral("/Preferences/Chemins/DictionnairePersonnel"),
               QStringLiteral("sz:") + ancien.path());
    PrefsQt &prefs = Cree();
    // The roaming folder exists, so it is preferred to the 6.0 value even though that one names a
    // real folder too.
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), cle).toString(),
              QStringLiteral("sz:") + QString(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel()));
    // An 11.0 value naming an existing folder wins; a missing one is skipped.
    EcrisRuche(FichierRucheUtilisateur(),
               GroupeProduit(u"11.0") + QStringLiteral("/preferences/emplacement/dictionnairePersonnel"),
               QStringLiteral("sz:/nexiste/pas"));
    // Removing the roaming folder takes away the previous choice, so the value recorded in the
    // first step may not simply be kept.
    QDir(DossierDonneesApplication()).removeRecursively();
    prefs.Relis();
    // The 11.0 path does not exist and the roaming folder is gone, which leaves the folder named
    // by version 6.0.
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), cle).toString(), QStringLiteral("sz:") + ancien.path());
    // Nothing usable: the user folder.
    QFile::remove(FichierRucheUtilisateur());
    QDir(DossierDonneesApplication()).removeRecursively();
    prefs.Relis();
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), cle).toString(),
              QStringLiteral("sz:") + QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()));
}

} // namespace essais_prefs_qt

namespace essais_prefs_qt {

// The favourites' order is an integer used as 0 or 1: any other number sorts
// (not 0), a value of another kind keeps the stored order, and the menu's
// toggle writes a plain 0 or 1 back.
TEST_F(Magasin, TriDesFavorisDeValeursInattendues)
{
    // A row gives the stored value, whether it counts as sorted, and what the hive holds after one
    // toggle.
    struct Cas {
        char const *nom;
        char const *stocke;
        bool trie;
        char const *apresBascule;
    };
    Cas const cas[] = {
        {"1", "dw:1", true, "dw:0"},
        {"7", "dw:7", true, "dw:0"},
        {"a text", "sz:alphabetique", false, "dw:1"},
        {"a list", "msz:2:a,b", false, "dw:1"},
        {"empty", "sz:", false, "dw:1"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsQt::LibereInstance();
        // The catalogue outlives the released store, and a value of the wrong kind keeps what it
        // holds. After the "a text" row the toggle leaves 1, so without this reset "a list" would
        // start out sorted.
        Catalogue().MetsTriFavoris(0);
        EcrisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.interfaceGenerale.triFavoris"),
                   QString::fromLatin1(c.stocke));
        PrefsQt &prefs = Cree();
        EXPECT_EQ(Catalogue().DonneTriAlphabetiqueFavoris(), c.trie);
        // The toggle negates the boolean reading, not the number: 7 counts as sorted, so its
        // opposite is written as a plain 0.
        Catalogue().MetsTriAlphabetiqueFavoris(!Catalogue().DonneTriAlphabetiqueFavoris());
        ASSERT_TRUE(prefs.Ecris(false));
        EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleAdaptateurs2("preferences.interfaceGenerale.triFavoris"))
                      .toString(),
                  QString::fromLatin1(c.apresBascule));
    }
}

} // namespace essais_prefs_qt

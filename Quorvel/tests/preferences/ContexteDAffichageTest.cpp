// The display context's application of changes on the real catalogue and the
// engine's linguistic settings: the zero mask, single-setting mode (the prism
// options' context), an editable copy (the window-look flags, the correctors'
// notification, locked settings, the opening copy's search settings, the
// parent set, fonts reloaded), a failed write, and the synchronisation
// client following the applied settings.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>

#include <functional>
#include <vector>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace essais_contexte_affichage {

using namespace essais_preferences;

// Each test edits a context's copy, applies it, then compares three things: the copy, the engine's
// settings given by Global(), and the journal of calls kept by the test application. Composing the
// tree in SetUp matters to the tests that rely on locked settings.
class ContexteAffichage : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        PrefsQt::Cree(ContexteEssais());
        CtrlJeuxDeReglages::Cree(ContexteEssais());
        // The tree is composed so that the locked panels lock their settings.
        Global().DonneRacine();
        // Calls recorded during the set-up would otherwise be counted by tests that expect an
        // empty journal.
        AppliEssais()->ViderJournal();
    }

    static ReglagesQuorvel &Global() { return *ReglagesQuorvel::Instance(); }
    // Keys are written with dots in the tests and looked up with slashes:
    // "preferences.interfaceGenerale.ImprimeDate" becomes
    // "preferences/interfaceGenerale/ImprimeDate". Several callers use the result without testing
    // it, so the key must exist in the catalogue.
    static Reglage *Noeud(ReglagesQuorvel &r, char const *cle)
    {
        return r.ReglagePourCle(UniChaine(QString::fromLatin1(cle).replace(u'.', u'/')));
    }
    // Wraps raw bytes for settings whose value is a block of memory. The buffer is one byte larger
    // than the text: "#123456" asks for 8 bytes and fills 7.
    static nbk::TamponMemoire Blob(QByteArray const &octets)
    {
        nbk::TamponMemoire tampon(static_cast<uint64_t>(octets.size()) + 1, false);
        tampon.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
        return tampon;
    }
    // Matches the start of an entry, since entries carry their arguments after the name, as in
    // "MetsAJourApparenceFenetres 0 0 1".
    static bool AJournal(QString const &debut) { return AppliEssais()->ARecu(debut); }

    // A linguistic boolean that the correctors hear of (impact in 0x7D07),
    // unlocked, with a key, synchronisable or not as asked.
    static Reglage *BooleenLinguistique(ReglagesQuorvel &r, bool synchronisable)
    {
        // Takes the first setting that meets all the conditions. Locked ones are left out because
        // an application does not change them, and those with children so that a single value is
        // concerned. The tables may hold null entries.
        for (auto const &tableau : r.DonneReglagesLing()->DonneTableaux())
            for (Reglage *n : tableau)
                if (n != nullptr && n->DonneType() == kReglageBooleen && !n->DonneCleBrute().EstVide() &&
                    !n->EstVerrouille() && (n->DonneImpact() & Prefs::kMasqueDrapeauxCorrecteurs) != 0 &&
                    n->PeutSynchroniser() == synchronisable && n->NbEnfants() == 0)
                    return n;
        // The catalogue may have no such setting, so callers must be ready for null: one skips the
        // case, the other stops the test.
        return nullptr;
    }
};

TEST_F(ContexteAffichage, MasqueNulNEcritRienEtNeFaitQueLeJeuParent)
{
    {
        // First without a parent set name: the application succeeds, calls nothing and leaves the
        // controller's name empty.
        ContexteAffichageEssai contexte;
        contexte.DonneReglagesModifiables();
        EXPECT_TRUE(contexte.AppliqueModifications(true, true, true));
        EXPECT_TRUE(AppliEssais()->Journal().isEmpty()) << AppliEssais()->Journal().join(u'\n').toStdString();
        EXPECT_TRUE(CtrlJeuxDeReglages::Instance()->DonneNomJeuParent().EstVide());
    }
    ContexteAffichageEssai contexte;
    contexte.DonneReglagesModifiables();
    // The name is passed on to the controller although no setting differs, so an unchanged copy is
    // not a reason to skip that step.
    contexte.MetsNomJeuParent(UniChaine(u"jeu-parent"));
    EXPECT_TRUE(contexte.AppliqueModifications(true, true, true));
    EXPECT_TRUE(AppliEssais()->Journal().isEmpty());
    EXPECT_EQ(CtrlJeuxDeReglages::Instance()->DonneNomJeuParent(), UniChaine(u"jeu-parent"));
    EXPECT_EQ(contexte.DonneNomJeuParent(), UniChaine(u"jeu-parent"));
}

TEST_F(ContexteAffichage, ReglageSeulEcritCeReglageSeulementEtLeSelecteurDeLangueNApplique)
{
    ContexteReglagesStyle contexte;
    contexte.MetsReglageSeul(true);
    ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
    ASSERT_NE(copie, nullptr);
    for (bool synchronisable : {true, false}) {
        SCOPED_TRACE(synchronisable);
        Reglage *local = BooleenLinguistique(*copie, synchronisable);
        if (local == nullptr)
            continue; // the catalogue has no such setting
        // The copy and the engine hold separate objects for one setting; the identifier links
        // them.
        Reglage *global = Global().DonneReglagesLing()->DonneReglage(local->DonneId());
        ASSERT_NE(global, nullptr);
        bool const avant = global->ValeurBooleen();
        // Another edited setting of the copy is not applied with it.
        Reglage *autre = Noeud(*copie, "preferences.interfaceGenerale.ImprimeDate");
        ASSERT_NE(autre, nullptr);
        // A decoy: edited in the copy but never given to MetsReglage, it must stay out of the
        // engine's settings.
        autre->MetsValeur(!autre->ValeurBooleen());

        local->MetsValeur(!avant);
        // In single-setting mode this tells the context which setting the next signal is about.
        contexte.MetsReglage(local);
        AppliEssais()->ViderJournal();
        // With true, the signal applies nothing: the engine keeps its value and no call is
        // recorded. The same edit goes through below with false.
        contexte.SignaleReglageModifie(true);
        EXPECT_EQ(global->ValeurBooleen(), avant);
        EXPECT_TRUE(AppliEssais()->Journal().isEmpty());

        contexte.SignaleReglageModifie(false);
        EXPECT_EQ(global->ValeurBooleen(), !avant);
        EXPECT_NE(Noeud(Global(), "preferences.interfaceGenerale.ImprimeDate")->ValeurBooleen(),
                  autre->ValeurBooleen());
        EXPECT_TRUE(AJournal(QStringLiteral("NotifieCorrecteursChangementReglages")));
        EXPECT_FALSE(AJournal(QStringLiteral("MetsAJourApparenceFenetres")));
        // Puts the decoy back in step with the engine for the next pass. With the engine at false,
        // the copy goes to true; without this line the second pass would flip it to false, equal
        // to the engine, and the inequality above would fail.
        autre->MetsValeur(!autre->ValeurBooleen());
    }
}

TEST_F(ContexteAffichage, CopieModifiableDrapeauxDApparenceEtCorrecteurs)
{
    struct Cas {
        char const *nom;
        std::function<void(ReglagesQuorvel &)> modifie;
        QString attendu;
    };
    // A font setting is stored as the text QFont::toString gives, so the test builds its value in
    // the same way.
    QByteArray const textePolice = QFont(QStringLiteral("DejaVu Serif"), 13).toString().toLatin1();
    std::vector<Cas> const cas = {
        {"soulignés",
         [](ReglagesQuorvel &c) {
             Reglage *r = Noeud(c, "preferences.interfaceGenerale.couleurSoulignes");
             // Swaps 0 and 1, so the value differs from the one in force whichever of the two it
             // was.
             r->MetsValeur(1 - r->ValeurEntier());
         },
         QStringLiteral("MetsAJourApparenceFenetres 0 0 1")},
        {"surlignés",
         [](ReglagesQuorvel &c) {
             Noeud(c, "preferences.interfaceGenerale.couleurSurlignes")->MetsValeur(Blob(QByteArrayLiteral("#123456")));
         },
         QStringLiteral("MetsAJourApparenceFenetres 0 1 0")},
        {"police",
         [&](ReglagesQuorvel &c) {
             Noeud(c, "preferences.interfaceGenerale.policeCorrecteurQ9_DPI")->MetsValeur(Blob(textePolice));
         },
         QStringLiteral("MetsAJourApparenceFenetres 1 0 0")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new context for each case, so that a change applied by the previous case is no longer
        // a difference and does not raise its flag again. The flags come in the order font,
        // highlights, underlines.
        ContexteAffichageEssai contexte;
        ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
        AppliEssais()->ViderJournal();
        c.modifie(*copie);
        EXPECT_TRUE(contexte.AppliqueModifications(true, true, true));
        // The whole journal is compared: one call with one flag set, and no notice to the
        // correctors.
        EXPECT_EQ(AppliEssais()->Journal(), QStringList{c.attendu});
        // The application's settings took the copy's values.
        for (char const *cle : {"preferences.interfaceGenerale.couleurSoulignes",
                                "preferences.interfaceGenerale.couleurSurlignes",
                                "preferences.interfaceGenerale.policeCorrecteurQ9_DPI"})
            EXPECT_TRUE(Noeud(Global(), cle)->Egal(*Noeud(*copie, cle))) << cle;
    }
    // The fonts were reloaded from the applied settings.
    EXPECT_EQ(PrefsQt::Instance()->DonnePolice(11).family(), QStringLiteral("DejaVu Serif"));
    // Written to the user hive.
    int const soulignes = Noeud(Global(), "preferences.interfaceGenerale.couleurSoulignes")->ValeurEntier();
    // A separate read-only store reads the value, so this checks what was written and not the
    // settings in memory. The setting's key sits under "Adaptateurs2/" there.
    EXPECT_EQ(PrefsGeneralesQt(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLecture)
                  .Donne(UniChaine(u"Adaptateurs2/preferences/interfaceGenerale/couleurSoulignes"))
                  .toInt(),
              soulignes);

    // Without the refresh, the look is not updated.
    ContexteAffichageEssai contexte;
    Reglage *r = Noeud(*contexte.DonneReglagesModifiables(), "preferences.interfaceGenerale.couleurSoulignes");
    r->MetsValeur(1 - r->ValeurEntier());
    AppliEssais()->ViderJournal();
    // The second argument asks for the refresh. With true, this same edit would record "0 0 1", as
    // in the first case above.
    EXPECT_TRUE(contexte.AppliqueModifications(true, false, true));
    EXPECT_TRUE(AppliEssais()->Journal().isEmpty());
}

TEST_F(ContexteAffichage, CorrecteursAvertisSeulementDesBitsEtQuandDemande)
{
    ContexteAffichageEssai contexte;
    ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
    Reglage *local = BooleenLinguistique(*copie, true);
    ASSERT_NE(local, nullptr);
    local->MetsValeur(!local->ValeurBooleen());
    // False holds back the notice only; the value still reaches the engine, as the comparison two
    // lines below shows.
    EXPECT_TRUE(contexte.ValideEtApplique(false));
    EXPECT_FALSE(AJournal(QStringLiteral("NotifieCorrecteursChangementReglages")));
    EXPECT_EQ(Global().DonneReglagesLing()->DonneReglage(local->DonneId())->ValeurBooleen(), local->ValeurBooleen());

    // Flipped again so that there is a difference to apply: after the first call the copy and the
    // engine agree, and an empty mask notifies nobody.
    local->MetsValeur(!local->ValeurBooleen());
    EXPECT_TRUE(contexte.ValideEtApplique(true));
    ASSERT_TRUE(AJournal(QStringLiteral("NotifieCorrecteursChangementReglages")));

    // A refused validation applies nothing.
    AppliEssais()->ViderJournal();
    // From here the context's validation answers no, which must stop the application before any
    // value is copied.
    contexte.MetsValide(false);
    local->MetsValeur(!local->ValeurBooleen());
    EXPECT_FALSE(contexte.ValideEtApplique(true));
    EXPECT_NE(Global().DonneReglagesLing()->DonneReglage(local->DonneId())->ValeurBooleen(), local->ValeurBooleen());
    EXPECT_TRUE(AppliEssais()->Journal().isEmpty());

    // Only an outside change: mask 4, which the correctors hear of.
    contexte.MetsValide(true);
    // The refused edit left the copy apart from the engine. If both were at true, the refusal left
    // the copy at false and this flip brings it back to true, so no setting differs when the
    // outside change is tested.
    local->MetsValeur(!local->ValeurBooleen());
    contexte.ValideEtApplique(false);
    AppliEssais()->ViderJournal();
    contexte.MetsModifieHorsReglages(true);
    EXPECT_TRUE(contexte.AppliqueModifications(true, true, true));
    // The full entry is compared, mask included, so another bit beside 4 would make this fail.
    EXPECT_TRUE(AppliEssais()->Journal().contains(QStringLiteral("NotifieCorrecteursChangementReglages 0x4")))
        << AppliEssais()->Journal().join(u'\n').toStdString();
}

TEST_F(ContexteAffichage, ReglagesVerrouillesGardentLaValeurDeLApplication)
{
    ContexteAffichageEssai contexte;
    ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
    Reglage *verrouille = copie->DonneReglagesLing()->DonneAccesWikipedia();
    ASSERT_NE(verrouille, nullptr);
    // The test means something only if the lock is set on the copy's own node.
    ASSERT_TRUE(verrouille->EstVerrouille());
    Reglage *global = Global().DonneReglagesLing()->DonneAccesWikipedia();
    bool const avant = global->ValeurBooleen();
    verrouille->MetsValeur(!avant);
    // An unlocked edit goes along in the same application: it must pass, which shows that the
    // locked one was skipped by itself and not with everything else.
    Reglage *ouvert = Noeud(*copie, "preferences.interfaceGenerale.ImprimeDate");
    ouvert->MetsValeur(!ouvert->ValeurBooleen());
    EXPECT_TRUE(contexte.AppliqueModifications(true, true, true));
    EXPECT_EQ(global->ValeurBooleen(), avant);
    EXPECT_EQ(Noeud(Global(), "preferences.interfaceGenerale.ImprimeDate")->ValeurBooleen(), ouvert->ValeurBooleen());
}

TEST_F(ContexteAffichage, CopieDOuvertureApporteSesReglagesDeRechercheEtLeJeuParentSuit)
{
    ContexteAffichageEssai contexte;
    contexte.PrendsCopieOuverture();
    ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
    // The opening copy's value of a search setting wins over the edited one.
    Reglage *ouverture = contexte.DonneCopieOuverture()->DonneReglagesLing()->DonneAccesWikipedia();
    Reglage *edite = copie->DonneReglagesLing()->DonneAccesWikipedia();
    // The two copies are given opposite values so that the winner can be told. With the opening
    // copy at false, it is set to true and the edited one to false; after the application the
    // edited one must read true.
    bool const valeurOuverture = !ouverture->ValeurBooleen();
    ouverture->MetsValeur(valeurOuverture);
    edite->MetsValeur(!valeurOuverture);
    contexte.MetsNomJeuParent(UniChaine(u"parent-2"));
    // Gives the application an ordinary unlocked change to carry, beside the search setting.
    Reglage *ouvert = Noeud(*copie, "preferences.interfaceGenerale.ImprimeDate");
    ouvert->MetsValeur(!ouvert->ValeurBooleen());
    EXPECT_TRUE(contexte.AppliqueModifications(true, true, true));
    // The application writes into the edited copy too, so values read from it beforehand may be
    // out of date.
    EXPECT_EQ(edite->ValeurBooleen(), valeurOuverture);
    EXPECT_EQ(CtrlJeuxDeReglages::Instance()->DonneNomJeuParent(), UniChaine(u"parent-2"));
}

TEST_F(ContexteAffichage, EcritureEchoueeEstRapportee)
{
    ContexteAffichageEssai contexte;
    ReglagesQuorvel *copie = contexte.DonneReglagesModifiables();
    // A folder where the user hive file goes: the hive cannot be written.
    QString const ruche = nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
    // The file must go first, as mkpath cannot make a folder where a file stands. The subfolder
    // keeps the folder non-empty, so it cannot simply be replaced by a file.
    QFile::remove(ruche);
    ASSERT_TRUE(QDir().mkpath(ruche + QStringLiteral("/bloque")));
    Reglage *ouvert = Noeud(*copie, "preferences.interfaceGenerale.ImprimeDate");
    ouvert->MetsValeur(!ouvert->ValeurBooleen());
    // False here means that the change was not stored, not that it was not applied.
    EXPECT_FALSE(contexte.AppliqueModifications(true, true, true));
    // The application's settings did take the change.
    EXPECT_EQ(Noeud(Global(), "preferences.interfaceGenerale.ImprimeDate")->ValeurBooleen(), ouvert->ValeurBooleen());
    // Frees the hive's path, which would otherwise stay blocked for later writes.
    QDir(ruche).removeRecursively();
}

TEST_F(ContexteAffichage, SansReglageNiCopieRienNEstApplique)
{
    ContexteReglagesStyle contexte;
    contexte.MetsReglageSeul(true);
    // Single-setting mode with no setting given, and no copy asked for: the result is false,
    // unlike the copy without changes, which gives true.
    EXPECT_FALSE(contexte.AppliqueModifications(true, true, true));
    EXPECT_TRUE(AppliEssais()->Journal().isEmpty());
}

// A kind of synchronised documents switched on by a setting of the
// application's catalogue, read when the client asks.
class GestionnaireEssai : public synchro::GestionnaireDocumentsSynchronisables {
public:
    explicit GestionnaireEssai(std::function<bool()> active) : active(std::move(active)) {}
    // The function is called at each question and nothing is kept, so the answer follows the
    // settings in force at that moment.
    bool EstSynchroActive() const override { return active(); }
    int DonneTypeNuvaris() const override { return 1; }
    void ActiveSynchronisation() override { journal.push_back(true); }
    void DesactiveSynchronisation() override { journal.push_back(false); }
    std::function<bool()> active;
    // One entry per call, in order: true for an activation, false for a deactivation. Its size
    // thus shows how often the client acted.
    std::vector<bool> journal;
};

TEST_F(ContexteAffichage, LeClientDeSynchronisationSuitLesReglagesAppliques)
{
    auto const imprimeDate = [] { return Noeud(Global(), "preferences.interfaceGenerale.ImprimeDate")->ValeurBooleen(); };
    bool const avant = imprimeDate();
    // Three managers with different answers: one follows the setting, one is its opposite, one
    // stays off.
    GestionnaireEssai suit(imprimeDate);
    GestionnaireEssai inverse([&] { return !imprimeDate(); });
    GestionnaireEssai eteint([] { return false; });
    synchro::ClientNuvaris client;
    client.AjouteGestionnaire(&suit, 1);
    client.AjouteGestionnaire(&eteint, 2);
    client.AjouteGestionnaire(&inverse, 2); // the first registration of a kind stays
    // A null manager is handed over as well; the applications below have to work after it.
    client.AjouteGestionnaire(nullptr, 4);
    synchro::MetsClientNuvarisPourEssais(&client);
    // Takes the client out again on every exit, including a failed assertion. Declared after the
    // client, it is destroyed before it, so the global pointer never outlasts the object.
    struct Retrait {
        ~Retrait() { synchro::MetsClientNuvarisPourEssais(nullptr); }
    } retrait;

    {
        // Nothing changed: the client is left alone.
        ContexteAffichageEssai contexte;
        contexte.DonneReglagesModifiables();
        EXPECT_TRUE(contexte.AppliqueModifications(true, true, true));
        EXPECT_TRUE(suit.journal.empty());
    }
    // Starting from !avant makes each pass a real change. With avant at false, the passes apply
    // true then false, and the journal of the first manager holds {true}, then {false}.
    for (bool const valeur : {!avant, avant}) {
        SCOPED_TRACE(valeur);
        suit.journal.clear();
        eteint.journal.clear();
        ContexteAffichageEssai contexte;
        Noeud(*contexte.DonneReglagesModifiables(), "preferences.interfaceGenerale.ImprimeDate")->MetsValeur(valeur);
        // The first two arguments are false, yet the client is still brought up to date: it does
        // not depend on them.
        EXPECT_TRUE(contexte.AppliqueModifications(false, false, true));
        // Each kind once, from the settings now in force.
        EXPECT_EQ(suit.journal, std::vector<bool>{valeur});
        EXPECT_EQ(eteint.journal, std::vector<bool>{false});
        EXPECT_TRUE(inverse.journal.empty());
        // With the second manager off, the client's state is that of the first alone. Had the
        // opposite one replaced it, one of the two would be active in both passes.
        EXPECT_EQ(client.EstActif(), valeur);
    }

    // A store that cannot be written still leaves the settings applied, and
    // the client follows them.
    suit.journal.clear();
    QString const ruche = nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
    QFile::remove(ruche);
    ASSERT_TRUE(QDir().mkpath(ruche + QStringLiteral("/bloque")));
    ContexteAffichageEssai contexte;
    // The loop ended on avant, so !avant is again a difference to apply.
    Noeud(*contexte.DonneReglagesModifiables(), "preferences.interfaceGenerale.ImprimeDate")->MetsValeur(!avant);
    EXPECT_FALSE(contexte.AppliqueModifications(true, true, true));
    EXPECT_EQ(suit.journal, std::vector<bool>{!avant});
    QDir(ruche).removeRecursively();
}

} // namespace essais_contexte_affichage

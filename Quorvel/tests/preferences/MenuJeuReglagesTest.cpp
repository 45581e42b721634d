// The settings-set menu on a real controller of sets in a temporary tree and
// a working copy of the engine's settings: which predefined set is ticked,
// the saved and project sets and their marks, the file actions' states, long
// names, what each choice reports, damaged set files, and the new-set dialog.

#include <functional>

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/MenuJeuReglages.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace {

using namespace essais_preferences;

// The data of the entry that should be ticked for a mask of matching sets:
// the last match in the menu's order (recommended, maximal, careful,
// informal, minimal); 0 for none.
int CocheAttendue(uint16_t masque)
{
    // The loop overwrites the result on each match, so the last one wins. With mask 0x12, bits 1
    // and 4 are set: 1 is kept first, then replaced by 4. Mask 0 leaves the initial 0, and so does
    // a mask holding only bit 0, which is not tested.
    int attendue = 0;
    for (int jeu : {1, 4, 3, 2, 5})
        if ((masque & (1u << jeu)) != 0)
            attendue = jeu;
    return attendue;
}

// Flattens the menu into one list, with "--" for each separator, so that a single comparison
// checks wording, order and separator positions together.
QStringList Textes(QMenu const &menu)
{
    QStringList textes;
    for (QAction *action : menu.actions())
        textes << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return textes;
}

// Each test starts with a fresh copy of the settings and a controller made by SetUp. A test
// changes the copy with Applique or ModifieUneValeurStockee, then hands it to a menu through
// MetAJour with the identifier of the set in use.
class MenuJeux : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        // The copy below dereferences this instance, so a null must stop here. A fatal failure in
        // SetUp also keeps the test body from running.
        ASSERT_NE(ReglagesQuorvel::Instance(), nullptr);
        // A copy: the engine's live settings stay as they are.
        edites = std::make_unique<ReglagesQuorvel>(*ReglagesQuorvel::Instance());
        ASSERT_NE(edites->DonneReglagesLing(), nullptr);
        ctrl = CtrlJeuxDeReglages::Cree(ContexteEssais());
        ASSERT_NE(ctrl, nullptr);
    }
    void Applique(int genre) { edites->ReglagesPredefinis(genre); }
    // Flips one value a settings set stores, so that the settings no longer
    // agree with a set saved before; false when none of these is stored.
    bool ModifieUneValeurStockee(UniChaine const &id)
    {
        // The four flips act on the working copy and add up: a flip that leaves the match intact
        // is not undone before the next one is tried.
        ReglagesLing *ling = edites->DonneReglagesLing();
        std::function<void()> const essais[] = {
            [ling] { ling->MetsReglRapideAlertes(!ling->ReglRapideAlertes()); },
            [ling] { ling->MetsAffichePhonetiqueConj(!ling->AffichePhonetiqueConj()); },
            [ling] { ling->MetsAfficheTraductionsDefs(!ling->AfficheTraductionsDefs()); },
            [ling] { ling->MetsAffichePhonetiqueDefs(!ling->AffichePhonetiqueDefs()); },
        };
        for (auto const &essai : essais) {
            essai();
            // A new, empty buffer for each try, so that the comparison sees the current values
            // alone and nothing serialised in the round before.
            PrefsJson courants(std::make_shared<nbk::TamponMemoire>());
            edites->Serialise(&courants, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables),
                              false);
            // The first flip that makes the saved set disagree ends the search. One that changes
            // nothing the set stores still matches, and the loop goes on to the next setter.
            if (!ctrl->JeuContientReglages(id, &courants))
                return true;
        }
        // Callers assert on this result: with no mismatch produced, the later checks of the
        // modified mark would be testing an unchanged set.
        return false;
    }
    // Saves the working copy as it stands at the call; later changes to it are what make the set
    // count as modified. Tests check the returned identifier for emptiness before relying on it.
    UniChaine SauveSous(char16_t const *nom) { return ctrl->CreeJeuAvecReglages(UniChaine(nom), *edites); }

    std::unique_ptr<ReglagesQuorvel> edites;
    // A plain pointer that the fixture does not delete. It is replaced when a test calls Cree
    // again after writing set files.
    CtrlJeuxDeReglages *ctrl = nullptr;
};

TEST_F(MenuJeux, LesDeuxFormesDuMenuEtLEntreePredefinieCochee)
{
    // The two flag combinations used throughout these tests: this one yields the four levels
    // alone, the next one adds the recommended values, the separators and the file actions.
    MenuJeuReglages fenetre(nullptr, false, false, true);
    MenuJeuReglages liste(nullptr, true, true, false);
    Applique(ReglagesLing::kUsageInformel);
    fenetre.MetAJour(*edites, UniChaine());
    liste.MetAJour(*edites, UniChaine());
    EXPECT_EQ(Textes(fenetre), (QStringList{QStringLiteral("Sensibilité maximale"), QStringLiteral("Usage soigné"),
                                            QStringLiteral("Usage informel"), QStringLiteral("Sensibilité minimale")}));
    EXPECT_EQ(Textes(liste),
              (QStringList{QStringLiteral("Valeurs conseillées"), QStringLiteral("--"),
                           QStringLiteral("Sensibilité maximale"), QStringLiteral("Usage soigné"),
                           QStringLiteral("Usage informel"), QStringLiteral("Sensibilité minimale"), QStringLiteral("--"),
                           QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer sous…"),
                           QStringLiteral("Supprimer")}));
    // The expected tick is derived from the engine's own mask of matching sets, and then pinned to
    // the level applied, so that a later entry matching as well would fail here and not confuse
    // the checks in the loop.
    int const attendue = CocheAttendue(edites->TrouveItemsSelectionnes());
    // The modules' levels differ: the one applied is the one found.
    ASSERT_EQ(attendue, ReglagesLing::kUsageInformel);
    for (MenuJeuReglages *menu : {&fenetre, &liste}) {
        ASSERT_NE(menu->DonneActionPredefinieCochee(), nullptr);
        EXPECT_EQ(menu->DonneActionPredefinieCochee()->data().toInt(), attendue);
        EXPECT_TRUE(menu->CrochetsNormaux());
        // No saved set in use.
        EXPECT_FALSE(menu->DonneActionEnregistrer()->isEnabled());
        // The short menu does not list the file actions, yet its accessors still return them, so
        // their states are checked on both menus.
        EXPECT_FALSE(menu->DonneActionSupprimer()->isEnabled());
        EXPECT_TRUE(menu->DonneActionEnregistrerSous()->isEnabled());
    }
    EXPECT_EQ(liste.DonneActionEnregistrer()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // findChild looks up the object name, not the displayed text, so this fixes the name under
    // which the entry is found whatever its wording.
    EXPECT_NE(fenetre.findChild<QAction *>(QStringLiteral("TestUI_MenuOptionSensibiliteMaximale")), nullptr);
}

TEST_F(MenuJeux, LaCocheSuitLesReglagesAChaqueMiseAJour)
{
    MenuJeuReglages menu(nullptr, true, true, false);
    // Each predefined set in turn: the tick is the last matching entry (the
    // recommended values lose to a later set that matches too), and a menu
    // refilled twice keeps its entries once.
    for (int genre : {ReglagesLing::kSensibiliteMaximale, ReglagesLing::kSensibiliteMinimale,
                      ReglagesLing::kUsageSoigne, ReglagesLing::kUsageInformel, ReglagesLing::kReglagesConseilles}) {
        SCOPED_TRACE(genre);
        Applique(genre);
        int const attendue = CocheAttendue(edites->TrouveItemsSelectionnes());
        // Each level of the modules is told apart from the others.
        EXPECT_EQ(attendue, genre);
        menu.MetAJour(*edites, UniChaine());
        menu.MetAJour(*edites, UniChaine());
        // One recommended entry, a separator, four levels, a separator and three file actions make
        // 10. Entries left over from the first of the two refills would raise the count.
        EXPECT_EQ(menu.actions().size(), 10);
        QAction *coche = menu.DonneActionPredefinieCochee();
        // A missing tick is turned into 0, the value CocheAttendue gives when no set matches, so
        // both cases go through one comparison.
        EXPECT_EQ(coche != nullptr ? coche->data().toInt() : 0, attendue);
        // The accessor above returns one action at most, so the ticks are also counted over the
        // whole group to catch a second entry left checked from an earlier round.
        int cochees = 0;
        for (QAction *action : menu.DonneActionsPredefinies())
            cochees += action->isChecked() ? 1 : 0;
        EXPECT_EQ(cochees, attendue != 0 ? 1 : 0);
    }
}

TEST_F(MenuJeux, UnJeuEnregistreIntactPuisModifie)
{
    Applique(ReglagesLing::kUsageSoigne);
    // The set is saved from settings that also match the careful level. That makes the checks
    // below meaningful: both a predefined entry and the saved set could claim the tick.
    UniChaine const id = SauveSous(u"Mes réglages");
    ASSERT_FALSE(id.EstVide());
    MenuJeuReglages liste(nullptr, true, true, false);
    MenuJeuReglages fenetre(nullptr, false, false, true);

    // Intact: ticked, deletable, nothing to save; the predefined tick goes.
    for (MenuJeuReglages *menu : {&liste, &fenetre}) {
        menu->MetAJour(*edites, id);
        ASSERT_EQ(menu->DonneActionsJeuxPersonnels().size(), 1);
        QAction *action = menu->DonneActionsJeuxPersonnels().front();
        EXPECT_EQ(action->text(), QStringLiteral("Mes réglages"));
        EXPECT_EQ(action->data().toString(), QString(id));
        EXPECT_EQ(menu->DonneActionJeuPersonnelCochee(), action);
        // The settings still equal the careful level here, but naming a saved set in use takes the
        // tick away from the predefined entry.
        EXPECT_EQ(menu->DonneActionPredefinieCochee(), nullptr);
        EXPECT_TRUE(menu->CrochetsNormaux());
        EXPECT_TRUE(menu->DonneActionSupprimer()->isEnabled());
        EXPECT_FALSE(menu->DonneActionEnregistrer()->isEnabled());
    }
    // Index 0 is the recommended entry, 1 a separator and 2 to 5 the four levels, so the saved
    // sets begin at 6 with their own separator.
    EXPECT_EQ(Textes(liste).mid(6, 2), (QStringList{QStringLiteral("--"), QStringLiteral("Mes réglages")}));

    // Changed since: ticked with the modified mark and saveable; the
    // corrector's menu marks nothing.
    ASSERT_TRUE(ModifieUneValeurStockee(id));
    // Same identifier as before, but the settings now differ from what the set stores: the state
    // comes from that comparison and not from the identifier alone.
    liste.MetAJour(*edites, id);
    EXPECT_NE(liste.DonneActionJeuPersonnelCochee(), nullptr);
    EXPECT_FALSE(liste.CrochetsNormaux());
    EXPECT_TRUE(liste.DonneActionEnregistrer()->isEnabled());
    EXPECT_TRUE(liste.DonneActionSupprimer()->isEnabled());
    // The same input gives the opposite result in this form of the menu: a set that no longer
    // matches loses its tick, and with it both saving and deleting.
    fenetre.MetAJour(*edites, id);
    EXPECT_EQ(fenetre.DonneActionJeuPersonnelCochee(), nullptr);
    EXPECT_TRUE(fenetre.CrochetsNormaux());
    EXPECT_FALSE(fenetre.DonneActionEnregistrer()->isEnabled());
    EXPECT_FALSE(fenetre.DonneActionSupprimer()->isEnabled());

    // Another set in use than the one listed: nothing ticked among the sets.
    liste.MetAJour(*edites, UniChaine(u"inconnu"));
    EXPECT_EQ(liste.DonneActionJeuPersonnelCochee(), nullptr);
    EXPECT_FALSE(liste.DonneActionEnregistrer()->isEnabled());
}

TEST_F(MenuJeux, UnNomTropLongFinitParDesPointsDeSuspension)
{
    QString const long_ = QString(70, QLatin1Char('W'));
    // utf16() points into the string's own null-terminated buffer, so the string must stay alive
    // and unchanged during the call. The cast only changes the code unit type.
    UniChaine const id = SauveSous(reinterpret_cast<char16_t const *>(long_.utf16()));
    ASSERT_FALSE(id.EstVide());
    MenuJeuReglages menu(nullptr, true, true, false);
    menu.MetAJour(*edites, UniChaine());
    ASSERT_EQ(menu.DonneActionsJeuxPersonnels().size(), 1);
    QString const texte = menu.DonneActionsJeuxPersonnels().front()->text();
    EXPECT_TRUE(texte.endsWith(QChar(0x2026))) << texte.toStdString();
    // The limit is a width, not a number of characters, so the text is measured with the menu's
    // own font. Seventy wide letters are used to exceed it.
    EXPECT_LE(menu.fontMetrics().horizontalAdvance(texte), MenuJeuReglages::kLargeurNomJeu);
    // The data keeps the whole identifier.
    EXPECT_EQ(menu.DonneActionsJeuxPersonnels().front()->data().toString(), QString(id));
}

TEST_F(MenuJeux, LeJeuDuProjetNeSeSupprimePas)
{
    QTemporaryDir projet;
    ASSERT_TRUE(projet.isValid());
    // The project folder is set and its file written before the file is registered with the
    // controller; the menu is filled last, once the local set has a name.
    ctrl->MetsDossierProjet(UniChemin(projet.path()));
    ASSERT_TRUE(EcrisFichier(projet.filePath(QStringLiteral("QuorvelConfig")),
                             JeuJson(QJsonObject{{QStringLiteral("Identifiant"), QStringLiteral("(local)")}})));
    ASSERT_FALSE(ctrl->InscrisFichierJeu(CtrlJeuxDeReglages::DonneCheminConfigProjet(UniChemin(projet.path())), true)
                     .EstVide());
    ASSERT_TRUE(ctrl->DonneNomJeuLocal().has_value());
    MenuJeuReglages menu(nullptr, true, true, false);
    menu.MetAJour(*edites, UniChaine(CtrlJeuxDeReglages::kIdentifiantLocal));
    QAction *local = menu.DonneActionJeuLocal();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->text(), QStringLiteral("Réglages Correction Multidocument"));
    EXPECT_EQ(local->data().toString(), QStringLiteral("(local)"));
    EXPECT_EQ(menu.DonneActionJeuLocalCochee(), local);
    // Unlike a saved set in use, which can be deleted, the project's set keeps the action disabled
    // even while it is ticked.
    EXPECT_FALSE(menu.DonneActionSupprimer()->isEnabled());
    EXPECT_TRUE(menu.DonneActionEnregistrerSous()->isEnabled());
    // The project's set is not listed again among the saved ones.
    for (QAction *action : menu.DonneActionsJeuxPersonnels())
        EXPECT_NE(action->data().toString(), QStringLiteral("(local)"));
}

TEST_F(MenuJeux, UnFichierDeJeuEndommageNEstPasPropose)
{
    // The text breaks off inside the name, after a complete identifier. The menu is later given
    // that same identifier, to show that a half-read set is neither listed nor ticked.
    ASSERT_TRUE(EcrisFichier(DossierDonneesApplication() + QStringLiteral("/tronque.aprf"),
                             QByteArrayLiteral("{\"attributs\": {\"Identifiant\": \"id-t\", \"Nom\": \"Tro")));
    // QByteArrayLiteral takes its length from the literal's size, so the leading zero byte does
    // not cut the content short.
    ASSERT_TRUE(EcrisFichier(DossierDonneesApplication() + QStringLiteral("/faux.aprf"),
                             QByteArrayLiteral("\x00\xff\xfe garbage")));
    ASSERT_TRUE(EcrisFichier(DossierDonneesApplication() + QStringLiteral("/bon.aprf"),
                             JeuJson(QJsonObject{{QStringLiteral("Identifiant"), QStringLiteral("id-bon")},
                                                 {QStringLiteral("Nom"), QStringLiteral("Bon")}})));
    // SetUp made its controller before these files existed; creating it again lets the sets be
    // read with the three files in place.
    ctrl = CtrlJeuxDeReglages::Cree(ContexteEssais());
    MenuJeuReglages menu(nullptr, true, true, false);
    menu.MetAJour(*edites, UniChaine(u"id-t"));
    QStringList noms;
    for (QAction *action : menu.DonneActionsJeuxPersonnels())
        noms << action->text();
    EXPECT_EQ(noms, QStringList{QStringLiteral("Bon")});
    EXPECT_EQ(menu.DonneActionJeuPersonnelCochee(), nullptr);
}

TEST_F(MenuJeux, ChaqueChoixRapporteSonGenre)
{
    UniChaine const id = SauveSous(u"Perso");
    ASSERT_FALSE(id.EstVide());
    MenuJeuReglages menu(nullptr, true, true, false);
    QActionGroup proprietaire(&menu);
    QAction *autre = proprietaire.addAction(QStringLiteral("Réglages…"));
    // The owner's group is attached before the menu is filled, and its action must still come last
    // after the refill.
    menu.AjouteGroupeActions(&proprietaire);
    menu.MetAJour(*edites, id);
    ASSERT_EQ(menu.DonneActionsJeuxPersonnels().size(), 1);
    EXPECT_EQ(menu.actions().back(), autre);

    QSignalSpy choix(&menu, &MenuJeuReglages::SignalActionMenu);
    struct Cas {
        char const *nom;
        QAction *action;
        int attendu;  // -1: nothing reported
    };
    Cas const cas[] = {
        {"predefini", menu.DonneActionsPredefinies().at(2), MenuJeuReglages::ActionJeuPredefini},
        {"personnel", menu.DonneActionsJeuxPersonnels().front(), MenuJeuReglages::ActionJeuPersonnel},
        {"enregistrer", menu.DonneActionEnregistrer(), MenuJeuReglages::ActionEnregistrer},
        {"enregistrer sous", menu.DonneActionEnregistrerSous(), MenuJeuReglages::ActionEnregistrerSous},
        {"supprimer", menu.DonneActionSupprimer(), MenuJeuReglages::ActionSupprimer},
        {"groupe du proprietaire", autre, -1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        choix.clear();
        // trigger() has no effect on a disabled action, and saving is disabled here because the
        // set in use is intact. Enabling first lets each entry be tried.
        c.action->setEnabled(true);
        c.action->trigger();
        if (c.attendu < 0) {
            EXPECT_EQ(choix.size(), 0);
        } else {
            ASSERT_EQ(choix.size(), 1);
            EXPECT_EQ(choix.front().front().value<MenuJeuReglages::eActions>(), c.attendu);
        }
    }
    // The choice is readable from the ticked action.
    EXPECT_EQ(QString(menu.DonneActionJeuPersonnelCochee()->data().toString()), QString(id));
    // An action the menu does not know, and none.
    QAction etrangere(QStringLiteral("x"));
    choix.clear();
    // The slot is called directly, since this action belongs to no group of the menu and
    // triggering it would not reach the slot.
    menu.PriseJeuReglageSelectionnay(&etrangere);
    menu.PriseJeuReglageSelectionnay(nullptr);
    EXPECT_EQ(choix.size(), 0);
}

TEST_F(MenuJeux, LeDialogueProposeUnNomEtRefuseLeSoixanteSeiziemeCaractere)
{
    DialogueAjoutJeuReglages dialogue(nullptr);
    QLineEdit *champ = dialogue.DonneChampNom();
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(champ->text(), QString(ctrl->DonneNomNouveauJeu()));
    // The proposed name would otherwise take up part of the room. Once the field is empty,
    // inserting 76 letters leaves exactly the 75 that its limit allows.
    champ->clear();
    champ->insert(QString(76, QLatin1Char('a')));
    EXPECT_EQ(champ->text().size(), 75);
    EXPECT_EQ(dialogue.width(), 400);
}

} // namespace

// The proxy settings panel driven as a user drives it (offscreen, QTest keys and
// focus), with its credentials in an in-memory secret store.

#include <memory>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DFrameProxy.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/tests/core/StyleToolkit.h"

namespace {

// The name under which the store keeps the account. The log tests search for the same text as a
// literal, so the two must change together.
constexpr char16_t kCibleProxy[] = u"Quorvel:proxy";

// A store that never answers (a failing or timed-out secret service).
class MagasinSansReponse : public MagasinIdentifiants {
public:
    // Fails without touching the output parameters, so the caller has nothing but the return value
    // to go by.
    bool Lis(QString const &, QByteArray &, bool &) override { return false; }
    bool Ecris(QString const &, QByteArray const &, QString &raison) override
    {
        raison = QStringLiteral("délai dépassé");
        return false;
    }
    bool Efface(QString const &) override { return false; }
};

// A store whose entry holds bytes that do not decode.
class MagasinIlisible : public MagasinIdentifiantsMemoire {
public:
    // The read succeeds and reports an entry, so the failure can come only from decoding: the
    // bytes 0xFF and 0xFE never occur in UTF-8. The readable text after them is a marker that the
    // log test looks for. Writing is inherited from the in-memory store.
    bool Lis(QString const &, QByteArray &donnees, bool &trouve) override
    {
        donnees = QByteArray("jean\xff\xfe secretIlisible", 22);
        trouve = true;
        return true;
    }
};

// Holds what a panel works on: the type, port and address it reads and writes through pointers,
// the parent widget and the credential store. A test changes these fields before calling Panneau,
// because the panel fills its fields from them when it is built. The panel is a local of the test,
// so it goes before the parent and the values it points to.
class PanneauProxy : public soutien_gui::AvecStyleToolkit {
protected:
    // The store and the target name must be in place before an account is stored or a panel built,
    // since both go through them. The layout is there for the panel to append itself to.
    void SetUp() override
    {
        MetsMagasinIdentifiants(magasin);
        DFrameProxy::MetsIdProxy(UniChaine(kCibleProxy));
        new QVBoxLayout(&hote);
    }
    // The target name and the store are set for the whole process, so they would otherwise carry
    // over into the next test.
    void TearDown() override
    {
        DFrameProxy::MetsIdProxy(UniChaine());
        MetsMagasinIdentifiants(nullptr);
    }

    // Writes through the panel class's own routine, into whichever store and target name are set
    // at that moment. Call it before Panneau, so that the new panel finds the account.
    void StockeCompte(char16_t const *utilisateur, char16_t const *secret)
    {
        DFrameProxy::IdentifiantsProxy compte;
        compte.utilisateur = UniChaine(utilisateur);
        compte.motDePasse = UniChaine(secret);
        DFrameProxy::EnregistreIdentifiantsProxy(compte);
    }

    // Hands out pointers to the fixture's own fields, so a test sees a save by reading type, port
    // and adresse directly.
    std::unique_ptr<DFrameProxy> Panneau(bool authentification = true)
    {
        return std::make_unique<DFrameProxy>(DFrameProxy::ReglagesProxy(&type, &port, &adresse), &hote,
                                             authentification);
    }

    // Searches by the type held as item data, not by position. A type that is not in the list
    // gives -1, which as an index selects nothing.
    static int IndexDuType(DFrameProxy const &panneau, int type)
    {
        return panneau.PreteComboType()->findData(type);
    }

    eTypeDetectionProxy type = eDetectionProxyHttp;
    int port = 3128;
    UniChaine adresse = UniChaine(u"proxy.example");
    QWidget hote;
    // Kept under its concrete type, because the tests also read its contents and make its writes
    // fail.
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
};

struct CasPort {
    char const *nom;
    char16_t const *texte;
    QValidator::State etat;
};

TEST(ValidateurPortProxy, RatesEveryKindOfPortText)
{
    // Three outcomes are told apart. A whole number outside 0 to 65535 is Intermediate, so it can
    // stay while the user edits; text that is no ASCII decimal number is Invalid, so the key is
    // refused; an empty field is Acceptable, since the port is optional. The long numbers guard
    // against overflow: 4294967376 cut to 32 bits would be 80 and pass as a port.
    CasPort const cas[] = {
        {"vide", u"", QValidator::Acceptable},
        {"zero", u"0", QValidator::Acceptable},
        {"maximum", u"65535", QValidator::Acceptable},
        {"auDela", u"65536", QValidator::Intermediate},
        {"negatif", u"-5", QValidator::Intermediate},
        {"moinsSeul", u"-", QValidator::Invalid},
        {"plusSeul", u"+", QValidator::Invalid},
        {"signePlus", u"+80", QValidator::Acceptable},
        {"moinsZero", u"-0", QValidator::Acceptable},
        {"zerosEnTete", u"0080", QValidator::Acceptable},
        {"vingtChiffresPetits", u"00000000000000000080", QValidator::Acceptable},
        {"vingtChiffres", u"12345678901234567890", QValidator::Intermediate},
        {"vingtNeufs", u"99999999999999999999", QValidator::Intermediate},
        {"debordeUnsigned", u"4294967376", QValidator::Intermediate}, // 2^32 + 80
        {"negatifLong", u"-99999999999999999999", QValidator::Intermediate},
        {"espaceAvant", u" 80", QValidator::Invalid},
        {"espaceApres", u"80 ", QValidator::Invalid},
        {"espaceMilieu", u"8 0", QValidator::Invalid},
        {"lettres", u"abc", QValidator::Invalid},
        {"hexadecimal", u"0x50", QValidator::Invalid},
        {"exposant", u"1e3", QValidator::Invalid},
        {"chiffresArabes", u"\u0663\u0661\u0662\u0668", QValidator::Invalid},
        {"chiffresPleineChasse", u"\uFF13\uFF11\uFF12\uFF18", QValidator::Invalid},
        {"deuxSignes", u"--5", QValidator::Invalid},
    };
    QValidateurPortProxy validateur;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // validate takes both arguments by non-const reference, so it needs variables of its own
        // for a case.
        QString texte = QString::fromUtf16(c.texte);
        int position = 0;
        EXPECT_EQ(validateur.validate(texte, position), c.etat);
    }
    // fixup empties a port out of range and does not bring it down to 65535.
    QString hors = QStringLiteral("70000");
    validateur.fixup(hors);
    EXPECT_TRUE(hors.isEmpty());
}

TEST(ValidateurPortProxy, FieldValuesReadAsTheSavedPort)
{
    // An empty field means no port and reads as -1. Text that is no number, or one too long to
    // hold, reads as 0, while -5 keeps its value. Leading zeros do not make the number octal: 0080
    // is 80.
    EXPECT_EQ(proxy_detail::ValeurChampPort(QString()), -1);
    EXPECT_EQ(proxy_detail::ValeurChampPort(QStringLiteral("8080")), 8080);
    EXPECT_EQ(proxy_detail::ValeurChampPort(QStringLiteral("0080")), 80);
    EXPECT_EQ(proxy_detail::ValeurChampPort(QStringLiteral("-5")), -5);
    EXPECT_EQ(proxy_detail::ValeurChampPort(QStringLiteral("12345678901234567890")), 0) << "no overflow";
    EXPECT_EQ(proxy_detail::ValeurChampPort(QStringLiteral("abc")), 0);
}

TEST_F(PanneauProxy, TypingInThePortFieldKeepsDigitsAndClearsAnOutOfRangePort)
{
    auto panneau = Panneau();
    QLineEdit *champ = panneau->PreteChampPort();
    champ->clear();
    // The keys go through the validator one by one: "a" and "b" would make the text Invalid and
    // are dropped, which leaves 808.
    QTest::keyClicks(champ, QStringLiteral("8a0b8"));
    EXPECT_EQ(champ->text(), QStringLiteral("808")) << "letters cannot be typed";
    champ->clear();
    QTest::keyClicks(champ, QStringLiteral("65536"));
    EXPECT_EQ(champ->text(), QStringLiteral("65536")) << "held as intermediate while editing";
    // Return makes QLineEdit call the validator's fixup when the text is not Acceptable, and that
    // empties the field. 65535 is Acceptable and stays.
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_TRUE(champ->text().isEmpty()) << "cleared when editing ends";
    QTest::keyClicks(champ, QStringLiteral("65535"));
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_EQ(champ->text(), QStringLiteral("65535"));
}

TEST_F(PanneauProxy, IsBuiltWithItsTextsKindsAndStoredValues)
{
    StockeCompte(u"jean", u"s3cret");
    auto panneau = Panneau();
    bool const en = soutien_gui::EnAnglais();
    EXPECT_EQ(panneau->accessibleName(),
              en ? QStringLiteral("Proxy server settings") : QStringLiteral("Configuration du serveur proxy"));
    EXPECT_EQ(panneau->DonneType(), ePanneauMaisonProxy);
    EXPECT_EQ(panneau->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(hote.layout()->indexOf(panneau.get()), 0) << "appended to the parent's layout";
    DComboBox *combo = panneau->PreteComboType();
    ASSERT_EQ(combo->count(), 5);
    QStringList const attendus = en ? QStringList{QStringLiteral("Automatic detection"), QStringLiteral("None"),
                                                  QStringLiteral("System"), QStringLiteral("HTTP"),
                                                  QStringLiteral("SOCKS5")}
                                    : QStringList{QStringLiteral("Détection automatique"), QStringLiteral("Aucun"),
                                                  QStringLiteral("Système"), QStringLiteral("HTTP"),
                                                  QStringLiteral("SOCKS5")};
    // The position in the list equals the stored type value, 0 to 4. Other tests rely on this when
    // they select by index, as with 3 for HTTP and 4 for SOCKS5.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(combo->itemText(i), attendus[i]);
        EXPECT_EQ(combo->itemData(i).toInt(), i);
    }
    EXPECT_EQ(combo->accessibleName(), en ? QStringLiteral("Proxy server type:") : QStringLiteral("Type de serveur proxy :"));
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(panneau->PreteChampAdresse()->text(), QStringLiteral("proxy.example"));
    EXPECT_EQ(panneau->PreteChampPort()->text(), QStringLiteral("3128"));
    EXPECT_EQ(panneau->PreteChampUtilisateur()->text(), QStringLiteral("jean"));
    EXPECT_EQ(panneau->PreteChampMotDePasse()->placeholderText(),
              en ? QStringLiteral("Password") : QStringLiteral("Mot de passe"));
    EXPECT_EQ(panneau->PreteChampUtilisateur()->accessibleName(),
              en ? QStringLiteral("User name") : QStringLiteral("Nom d’utilisateur"));
    EXPECT_EQ(panneau->PreteChampAdresse()->width(), 235);
    EXPECT_EQ(panneau->PreteChampPort()->width(), 60);
    // Filling the fields while building must not count as an edit, or a panel would ask to be
    // saved as soon as it opens.
    EXPECT_FALSE(panneau->ContientModifications());
    EXPECT_FALSE(panneau->MotDePasseEstEdite());
    auto *groupe = panneau->findChild<DGroupBox *>();
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(groupe->objectName(), QStringLiteral("DGroupBoxNonCochable"));
}

TEST_F(PanneauProxy, TheStoredPasswordIsNeverShown)
{
    StockeCompte(u"jean", u"s3cret");
    auto panneau = Panneau();
    QLineEdit *mdp = panneau->PreteChampMotDePasse();
    EXPECT_EQ(mdp->echoMode(), QLineEdit::Password);
    // The stored secret has six characters, so the nine shown do not give away its length.
    EXPECT_EQ(mdp->text().size(), 9) << "a filler of nine characters";
    EXPECT_FALSE(mdp->text().contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(mdp->displayText().contains(QStringLiteral("s3cret")));
    // Goes over all line edits below the panel, so a copy of the secret in a field without an
    // accessor would be found too.
    for (QLineEdit *champ : panneau->findChildren<QLineEdit *>())
        EXPECT_FALSE(champ->text().contains(QStringLiteral("s3cret"))) << champ->accessibleName().toStdString();

    // Tabbing in selects the whole filler; typing replaces it as a whole.
    soutien_gui::MontreEtActive(hote);
    panneau->PreteChampUtilisateur()->setFocus();
    QTest::keyClick(panneau->PreteChampUtilisateur(), Qt::Key_Tab);
    ASSERT_TRUE(mdp->hasFocus());
    EXPECT_EQ(mdp->selectedText(), mdp->text());
    // A click inside the filler cannot select a part of it.
    mdp->setSelection(2, 3);
    EXPECT_EQ(mdp->selectedText(), mdp->text());
    QTest::keyClicks(mdp, QStringLiteral("x"));
    EXPECT_EQ(mdp->text(), QStringLiteral("x"));
    EXPECT_TRUE(panneau->MotDePasseEstEdite());
    EXPECT_TRUE(panneau->ContientModifications());
    panneau->SauvegardeModifications();
    auto const lu = DFrameProxy::DonneIdentifiantsProxy();
    // The user name was not touched and must come through the save of a new password unchanged.
    EXPECT_EQ(QString(lu.motDePasse), QStringLiteral("x"));
    EXPECT_EQ(QString(lu.utilisateur), QStringLiteral("jean"));
}

struct CasChangement {
    char const *nom;
    void (*change)(DFrameProxy &);
};

// The password belongs to one proxy and one user, so it must not be sent on to another. A single
// key in one of these fields empties the filler and marks the password as edited; the mark
// matters, because an unedited password is written back from the store on saving.
TEST_F(PanneauProxy, AStoredPasswordNeverSurvivesAChangeOfProxyOrUser)
{
    CasChangement const cas[] = {
        {"adresse", [](DFrameProxy &p) { QTest::keyClicks(p.PreteChampAdresse(), QStringLiteral("x")); }},
        {"port", [](DFrameProxy &p) { QTest::keyClicks(p.PreteChampPort(), QStringLiteral("1")); }},
        {"utilisateur", [](DFrameProxy &p) { QTest::keyClicks(p.PreteChampUtilisateur(), QStringLiteral("s")); }},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Stored anew in each round, because the save at the end of the round before has left an
        // empty password. The address and port saved there stay, so a later round starts from the
        // changed ones.
        StockeCompte(u"jean", u"s3cret");
        auto panneau = Panneau();
        c.change(*panneau);
        EXPECT_TRUE(panneau->PreteChampMotDePasse()->text().isEmpty());
        EXPECT_TRUE(panneau->MotDePasseEstEdite());
        panneau->SauvegardeModifications();
        auto const lu = DFrameProxy::DonneIdentifiantsProxy();
        EXPECT_TRUE(lu.motDePasse.EstVide());
        EXPECT_EQ(QString(lu.utilisateur), panneau->PreteChampUtilisateur()->text());
    }
}

// The filler itself must never reach the store: with the password not edited, the save has to use
// the stored secret, not the nine characters in the field.
TEST_F(PanneauProxy, SavingWithoutTouchingThePasswordWritesItBackUnchanged)
{
    StockeCompte(u"jean", u"s3cret");
    auto panneau = Panneau();
    panneau->SauvegardeModifications();
    auto const lu = DFrameProxy::DonneIdentifiantsProxy();
    EXPECT_TRUE(lu.trouvay);
    EXPECT_EQ(QString(lu.motDePasse), QStringLiteral("s3cret"));
    EXPECT_EQ(QString(lu.utilisateur), QStringLiteral("jean"));
    // Saving replaces the entry under the same target name and adds no second one.
    EXPECT_EQ(magasin->Contenu().size(), 1u);
    EXPECT_TRUE(magasin->Contenu().count(QString::fromUtf16(kCibleProxy)));
}

// One way to change a panel, with whether the change must be announced by the signal.
struct CasModification {
    char const *nom;
    void (*change)(DFrameProxy &);
    bool emet; // SignalElementModifiay
};

// Edits of the account count as modifications but send no signal; those of the address, port and
// type do both. Discarding must restore the stored texts, the filler and the unedited state of the
// password together.
TEST_F(PanneauProxy, ModificationsAreDetectedAndSignalled)
{
    CasModification const cas[] = {
        {"adresse", [](DFrameProxy &p) { p.PreteChampAdresse()->setText(QStringLiteral("autre.example")); }, true},
        {"port", [](DFrameProxy &p) { p.PreteChampPort()->setText(QStringLiteral("8080")); }, true},
        {"portVide", [](DFrameProxy &p) { p.PreteChampPort()->clear(); }, true},
        {"type", [](DFrameProxy &p) { p.PreteComboType()->setCurrentIndex(4); }, true},
        {"utilisateur", [](DFrameProxy &p) { p.PreteChampUtilisateur()->setText(QStringLiteral("marie")); }, false},
        {"motDePasse", [](DFrameProxy &p) { QTest::keyClicks(p.PreteChampMotDePasse(), QStringLiteral("n")); }, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        StockeCompte(u"jean", u"s3cret");
        auto panneau = Panneau();
        EXPECT_FALSE(panneau->ContientModifications());
        // Attached after the panel is built, so that signals sent while the fields are filled are
        // not counted.
        QSignalSpy signal(panneau.get(), &DFrameProxy::SignalElementModifiay);
        c.change(*panneau);
        EXPECT_TRUE(panneau->ContientModifications());
        // Compares whether there was a signal at all, not how many, since one change may send
        // several.
        EXPECT_EQ(signal.count() > 0, c.emet);
        panneau->IgnoreModifications();
        EXPECT_FALSE(panneau->ContientModifications()) << "discarded";
        EXPECT_EQ(panneau->PreteChampUtilisateur()->text(), QStringLiteral("jean"));
        EXPECT_EQ(panneau->PreteChampMotDePasse()->text().size(), 9);
        EXPECT_FALSE(panneau->MotDePasseEstEdite());
    }
}

// Discarding once kept the user's edits wherever nothing was stored: a negative
// port, an empty address or no credential left the fields as the user had
// typed them.
TEST_F(PanneauProxy, DiscardingEmptiesTheFieldsWhereNothingIsStored)
{
    // No port and no address, set before the panel is built; no account is stored either, so all
    // four text fields open empty.
    port = -1;
    adresse = UniChaine();
    auto panneau = Panneau();
    QTest::keyClicks(panneau->PreteChampAdresse(), QStringLiteral("tape.example"));
    QTest::keyClicks(panneau->PreteChampPort(), QStringLiteral("8080"));
    QTest::keyClicks(panneau->PreteChampUtilisateur(), QStringLiteral("marie"));
    QTest::keyClicks(panneau->PreteChampMotDePasse(), QStringLiteral("tape"));
    ASSERT_TRUE(panneau->ContientModifications());
    panneau->PriseIgnoreModifications();
    EXPECT_TRUE(panneau->PreteChampAdresse()->text().isEmpty());
    EXPECT_TRUE(panneau->PreteChampPort()->text().isEmpty());
    EXPECT_TRUE(panneau->PreteChampUtilisateur()->text().isEmpty());
    EXPECT_TRUE(panneau->PreteChampMotDePasse()->text().isEmpty());
    EXPECT_FALSE(panneau->MotDePasseEstEdite());
    EXPECT_FALSE(panneau->ContientModifications());
    // Saving after the discard shows that no typed value was kept behind the empty fields: the
    // empty port goes back as -1 and the password stays empty.
    panneau->SauvegardeModifications();
    EXPECT_EQ(port, -1);
    EXPECT_TRUE(adresse.EstVide());
    auto const lu = DFrameProxy::DonneIdentifiantsProxy();
    EXPECT_TRUE(lu.motDePasse.EstVide()) << "the discarded password was not saved";
}

TEST_F(PanneauProxy, TheAuthenticationFrameIsEnabledForHttpAndSocks5Only)
{
    auto panneau = Panneau();
    // Counts through the types as integers, which relies on their values following one another
    // from automatic detection to SOCKS5.
    for (int t = eDetectionProxyAutomatique; t <= eDetectionProxySocks5; ++t) {
        SCOPED_TRACE(t);
        panneau->PreteComboType()->setCurrentIndex(IndexDuType(*panneau, t));
        bool const actif = t == eDetectionProxyHttp || t == eDetectionProxySocks5;
        EXPECT_EQ(panneau->PreteCadreAuthentification()->isEnabled(), actif);
        for (QLineEdit *champ : {panneau->PreteChampAdresse(), panneau->PreteChampPort(),
                                 panneau->PreteChampUtilisateur(), panneau->PreteChampMotDePasse()})
            EXPECT_EQ(champ->isEnabled(), actif);
    }
    // The loop ends on SOCKS5. HTTP is selected before the spy exists, so the one signal counted
    // belongs to the move to the system type.
    panneau->PreteComboType()->setCurrentIndex(3);
    QSignalSpy signal(panneau.get(), &DFrameProxy::SignalElementModifiay);
    panneau->PreteComboType()->setCurrentIndex(2);
    EXPECT_EQ(signal.count(), 1);
    EXPECT_FALSE(panneau->PreteChampMotDePasse()->isEnabled());
}

struct CasValidite {
    char const *nom;
    int type;
    char16_t const *adresse;
    char16_t const *port;
    bool valide;
};

// Texts are set with setText, which does not refuse what the validator would refuse from the
// keyboard, so ports such as -5 get into the field. For the types other than HTTP and SOCKS5 the
// address and port play no part: 99999 is valid there.
TEST_F(PanneauProxy, ValidityNeedsAnAddressAndAPortInRangeForHttpAndSocks5)
{
    CasValidite const cas[] = {
        {"httpSansPort", eDetectionProxyHttp, u"proxy.example", u"", true},
        {"httpPortMax", eDetectionProxyHttp, u"proxy.example", u"65535", true},
        {"httpHorsLimite", eDetectionProxyHttp, u"proxy.example", u"65536", false},
        {"httpNegatif", eDetectionProxyHttp, u"proxy.example", u"-5", false},
        {"socksSansAdresse", eDetectionProxySocks5, u"", u"1080", false},
        {"aucunQuoiQuIlEnSoit", eDetectionProxyAucun, u"", u"-5", true},
        {"systeme", eDetectionProxySysteme, u"", u"", true},
        {"automatique", eDetectionProxyAutomatique, u"x", u"99999", true},
    };
    auto panneau = Panneau();
    // The panel is shared by the rows, so a row sets the type, address and port together and
    // inherits nothing from the one before.
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        panneau->PreteComboType()->setCurrentIndex(IndexDuType(*panneau, c.type));
        panneau->PreteChampAdresse()->setText(QString::fromUtf16(c.adresse));
        panneau->PreteChampPort()->setText(QString::fromUtf16(c.port));
        EXPECT_EQ(panneau->EstValide(), c.valide);
    }
}

TEST_F(PanneauProxy, SavingStoresTheFieldsAnEmptyPortAsMinusOne)
{
    auto panneau = Panneau();
    panneau->PreteComboType()->setCurrentIndex(4);
    panneau->PreteChampAdresse()->setText(QStringLiteral("socks.example"));
    panneau->PreteChampPort()->clear();
    ASSERT_TRUE(panneau->EstValide());
    // Called in place of SauvegardeModifications to show that the slot also writes through to
    // type, port and adresse. Afterwards the saved values are the new basis of comparison, so no
    // modification is left.
    panneau->PriseSauvegardePreferences();
    EXPECT_EQ(type, eDetectionProxySocks5);
    EXPECT_EQ(port, -1);
    EXPECT_EQ(QString(adresse), QStringLiteral("socks.example"));
    EXPECT_FALSE(panneau->ContientModifications());
}

// The account fields are hidden but still exist, so the accessors can be used. The save must write
// the address without touching the store at all, not even to write the same account back.
TEST_F(PanneauProxy, WithoutAuthenticationTheCredentialsAreHiddenAndUntouched)
{
    StockeCompte(u"jean", u"s3cret");
    auto const avant = magasin->Contenu();
    auto panneau = Panneau(false);
    EXPECT_TRUE(panneau->PreteChampUtilisateur()->isHidden());
    EXPECT_TRUE(panneau->PreteChampMotDePasse()->isHidden());
    panneau->PreteChampAdresse()->setText(QStringLiteral("autre.example"));
    panneau->SauvegardeModifications();
    EXPECT_EQ(QString(adresse), QStringLiteral("autre.example"));
    EXPECT_EQ(magasin->Contenu(), avant);
}

TEST_F(PanneauProxy, WithoutATargetNameNoCredentialIsReadOrWritten)
{
    StockeCompte(u"jean", u"s3cret");
    auto const avant = magasin->Contenu();
    // Cleared after the account is stored, so there is an entry that could wrongly be read. The
    // comparison at the end also shows that nothing was added under an empty name.
    DFrameProxy::MetsIdProxy(UniChaine());
    EXPECT_FALSE(DFrameProxy::DonneIdentifiantsProxy().trouvay);
    auto panneau = Panneau();
    EXPECT_TRUE(panneau->PreteChampUtilisateur()->text().isEmpty());
    EXPECT_TRUE(panneau->PreteChampMotDePasse()->text().isEmpty());
    QTest::keyClicks(panneau->PreteChampUtilisateur(), QStringLiteral("marie"));
    QTest::keyClicks(panneau->PreteChampMotDePasse(), QStringLiteral("nouveau"));
    panneau->SauvegardeModifications();
    EXPECT_EQ(magasin->Contenu(), avant);
}

TEST_F(PanneauProxy, ValuesInSettingsObjectsAreReadAndWritten)
{
    ChaineLocalisable const titre("t", "", "");
    ReglageDeTypeEntier reglageType(IdReglage(), kReglageEntierBornes, titre, nullptr, titre, 0, "proxy.type",
                                    eDetectionProxySocks5, 0, Reglage::kSynchroCommeParent);
    ReglageDeTypeEntier reglagePort(IdReglage(), kReglageEntierBornes, titre, nullptr, titre, 0, "proxy.port", 1080, 0,
                                    Reglage::kSynchroCommeParent);
    ReglageDeTypeChaine reglageAdresse(IdReglage(), kReglageChaine, titre, nullptr, titre, 0, "proxy.adresse", 100);
    reglageAdresse.MetsValeur(UniChaine(u"socks.example"));
    // The panel takes settings objects here in place of plain variables. It is declared after
    // them, so it is destroyed before the settings it points to.
    DFrameProxy panneau(DFrameProxy::ReglagesProxy(&reglageType, &reglagePort, &reglageAdresse), &hote, true);
    EXPECT_EQ(panneau.PreteComboType()->currentIndex(), 4);
    EXPECT_EQ(panneau.PreteChampPort()->text(), QStringLiteral("1080"));
    EXPECT_EQ(panneau.PreteChampAdresse()->text(), QStringLiteral("socks.example"));
    panneau.PreteComboType()->setCurrentIndex(3);
    panneau.PreteChampPort()->setText(QStringLiteral("3128"));
    panneau.SauvegardeModifications();
    EXPECT_EQ(reglageType.ValeurEntier(), eDetectionProxyHttp);
    EXPECT_EQ(reglagePort.ValeurEntier(), 3128);
    EXPECT_FALSE(panneau.ContientModifications());
}

// 7 lies outside the types 0 to 4, so no item matches it and the index is -1. The panel then
// differs from what is stored, which lets the save replace the bad value; the test asks only that
// the result be a valid type, not which one.
TEST_F(PanneauProxy, AStoredTypeThatIsNoKindSelectsNothingAndIsNeverSavedBack)
{
    type = static_cast<eTypeDetectionProxy>(7);
    auto panneau = Panneau();
    EXPECT_EQ(panneau->PreteComboType()->currentIndex(), -1);
    EXPECT_FALSE(panneau->PreteCadreAuthentification()->isEnabled());
    EXPECT_TRUE(panneau->ContientModifications());
    panneau->SauvegardeModifications();
    EXPECT_TRUE(EstTypeDetectionProxyValide(type));
}

TEST_F(PanneauProxy, LongAndSpacedAddressesAreKeptAsTyped)
{
    auto panneau = Panneau();
    // 10000 characters stay below QLineEdit's default limit of 32767, so nothing is cut. The
    // spaces show that the address is not trimmed, the markup that it is not interpreted or
    // escaped.
    for (QString const &texte : {QString(10000, QLatin1Char('a')), QStringLiteral("  proxy .example  "),
                                 QStringLiteral("<b>proxy</b>&amp;")}) {
        panneau->PreteChampAdresse()->setText(texte);
        panneau->SauvegardeModifications();
        EXPECT_EQ(QString(adresse), texte);
        EXPECT_FALSE(panneau->ContientModifications());
    }
}

// The black box's lines, all files of the folder joined.
QByteArray LignesJournal(QTemporaryDir const &dossier)
{
    QByteArray tout;
    for (QString const &nom : QDir(dossier.path()).entryList(QDir::Files)) {
        QFile f(dossier.filePath(nom));
        if (f.open(QIODevice::ReadOnly))
            tout += f.readAll();
    }
    return tout;
}

// Covers two kinds of failure: a read that fails, and one that succeeds with bytes of no use. Both
// must look like an account that was never stored, and neither the bytes read nor the password
// typed may get into the log.
TEST_F(PanneauProxy, AFailingStoreReadsAsNoCredentialAndLogsNoSecret)
{
    struct CasMagasin {
        char const *nom;
        std::shared_ptr<MagasinIdentifiants> magasin;
    };
    CasMagasin const cas[] = {
        {"sansReponse", std::make_shared<MagasinSansReponse>()},
        {"illisible", std::make_shared<MagasinIlisible>()},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        // A new folder and log for each store, so that what one case wrote cannot satisfy the
        // checks of the next.
        RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(dossier.filePath("boite.txt")));
        MetsMagasinIdentifiants(c.magasin);
        {
            // The block destroys the panel while the log is still open, so whatever it logs up to
            // its end is covered by the checks.
            auto panneau = Panneau();
            EXPECT_TRUE(panneau->PreteChampUtilisateur()->text().isEmpty());
            EXPECT_TRUE(panneau->PreteChampMotDePasse()->text().isEmpty());
            EXPECT_FALSE(DFrameProxy::DonneIdentifiantsProxy().trouvay);
            QTest::keyClicks(panneau->PreteChampMotDePasse(), QStringLiteral("TapeSecret9"));
            panneau->SauvegardeModifications();
        }
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        QByteArray const journal = LignesJournal(dossier);
        // The target name must be there first: it shows that the failure was logged, as an empty
        // log would pass the two checks below without proving anything.
        EXPECT_TRUE(journal.contains("Quorvel:proxy")) << journal.toStdString();
        EXPECT_FALSE(journal.contains("secretIlisible"));
        EXPECT_FALSE(journal.contains("TapeSecret9"));
    }
}

TEST_F(PanneauProxy, ARefusedWriteIsLoggedWithoutTheSecret)
{
    QTemporaryDir dossier;
    RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(dossier.filePath("boite.txt")));
    // Reads still work here and just the write fails, so the log entry must come from saving.
    magasin->MetsEchecEcriture(true);
    {
        auto panneau = Panneau();
        QTest::keyClicks(panneau->PreteChampUtilisateur(), QStringLiteral("marie"));
        QTest::keyClicks(panneau->PreteChampMotDePasse(), QStringLiteral("Refuse77"));
        panneau->SauvegardeModifications();
        EXPECT_TRUE(magasin->Contenu().empty());
    }
    RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
    QByteArray const journal = LignesJournal(dossier);
    EXPECT_TRUE(journal.contains("Quorvel:proxy")) << journal.toStdString();
    EXPECT_FALSE(journal.contains("Refuse77"));
}

// An ordinary panel of a program: the base's defaults.
class PanneauOrdinaire : public FenPanneauMaison {
public:
    int sauvegardes = 0;
    void PriseSauvegardePreferences() override { ++sauvegardes; }
    void PriseIgnoreModifications() override {}
};

TEST(FenPanneauMaison, AnOrdinaryPanelHasNoChangesAndKindZero)
{
    PanneauOrdinaire panneau;
    FenPanneauMaison &base = panneau;
    EXPECT_FALSE(base.ContientModifications());
    EXPECT_EQ(base.DonneType(), ePanneauMaisonOrdinaire);
    // Called by name through Qt's meta-object, which works only for a method declared as a slot or
    // invokable. The call is virtual, so the override in the derived panel does the counting.
    QMetaObject::invokeMethod(&base, "PriseSauvegardePreferences");
    EXPECT_EQ(panneau.sauvegardes, 1) << "the save is a Qt slot";
}

} // namespace

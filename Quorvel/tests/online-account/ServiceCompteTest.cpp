// The account service layer: the guarantee of a value or an error, and the
// messages of account failures on their exact characters, in French and
// through the English catalogue.

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/online-account/ServiceCompteBrenmar.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

// Calls the account functions as their users do: a callback is wrapped and called, hand-built
// errors are turned into the text shown to the user, and the service is asked for its operations
// with nothing configured. AvecCode builds the errors, its first argument being the error's own
// code and its second the service's code, kept as text under eCleErreurSousJacente. EnAnglais then
// looks up the same French sentence in the English catalogue, so both languages are checked from
// one row. The expected sentences are French, so the interface has to be in that language.
DErreur AvecCode(int64_t code, char16_t const *sousJacente)
{
    return DErreur(kDomaineServicesBrenmar, code,
                   DErreur::Details{{eCleErreurSousJacente, UniChaine(sousJacente)},
                                    {eCleMessage, UniChaine(u"m")},
                                    {eCleHttpStatusCode, UniChaine(u"401")}});
}

// The text in English through the program's catalogue, {1} replaced.
QString EnAnglais(char const *francais, char const *code = nullptr)
{
    // The French sentence is itself the catalogue's key, so it is looked up with {1} still in it.
    // A sentence already holding 500 would be another key.
    QString texte = Localiser(ChaineLocalisable(francais, {}, "Quorvel"), DonneContexteLocalisationApplication(),
                              DLocale(DLocale::kAnglaisEtatsUnis));
    // A null code leaves the text as the catalogue gives it, for sentences without a placeholder.
    // With "121", "(error code: {1})" becomes "(error code: 121)".
    if (code)
        texte.replace(QStringLiteral("{1}"), QString::fromUtf8(code));
    return texte;
}

// One recording callback is wrapped once and called three times: with nothing, with both
// arguments, then with a value alone. Each check reads what the latest call left in recue and
// valeur, so checks and calls must stay in this order.
TEST(ServiceCompte, ValeurOuErreurGarantie)
{
    std::optional<DErreur> recue;
    std::optional<UniChaine> valeur;
    int appels = 0;
    // The lambda writes to the three locals by reference, so they are declared before the wrapper
    // and outlive it.
    auto rappel = GarantitValeurOuErreur<UniChaine>(
        [&](std::optional<UniChaine> const &v, std::optional<DErreur> const &e) {
            valeur = v;
            recue = e;
            ++appels;
        });
    // With neither a value nor an error, the wrapper supplies an error of its own, code 999, so
    // the receiver does not find both empty.
    rappel(std::nullopt, std::nullopt);
    EXPECT_EQ(recue, DErreur(kDomaineServicesBrenmar, 999));
    EXPECT_FALSE(valeur.has_value());
    // A value and an error together are both passed on.
    DErreur const e = AvecCode(201, u"121");
    rappel(UniChaine(u"v"), e);
    EXPECT_EQ(recue, e);
    EXPECT_EQ(valeur, UniChaine(u"v"));
    // A value alone gets no made-up error. recue still held e from the call before, so finding it
    // empty shows that the absence was passed on.
    rappel(UniChaine(u"w"), std::nullopt);
    EXPECT_FALSE(recue.has_value());
    // Three calls in, three calls out: the wrapper neither drops a call nor answers twice.
    EXPECT_EQ(appels, 3);
}

// The rows cover three shapes of error: one carrying a service code, one with details but no such
// code, and one with only its own code.
TEST(ServiceCompte, MessagesDesErreurs)
{
    // The process runs with the French interface.
    ASSERT_EQ(Traductions::DonneLanguePourApplicationCourante(), eLangue::Francais);
    // francais keeps {1} because it is looked up, while attendu holds the number because it is
    // compared with the finished message. A null code means the sentence has no {1}; the 130 row
    // is such a case, its number being written in the sentence itself.
    struct Cas {
        char const *nom;
        DErreur erreur;
        char const *francais; // the catalogue's identifier
        char const *code;     // what {1} becomes
        char16_t const *attendu;
    } const cas[] = {
        {"500", AvecCode(200, u"500"),
         "Impossible d’accéder au compte Brenmar. Veuillez réessayer plus tard (code d’erreur\u00a0: {1}).", "500",
         u"Impossible d’accéder au compte Brenmar. Veuillez réessayer plus tard (code d’erreur\u00a0: 500)."},
        {"100 with service code 10", DErreur(kDomaineServicesBrenmar, 100, DErreur::Details{{eCleErreurSousJacente, UniChaine(u"10")}}),
         "Impossible d’accéder au compte Brenmar. Veuillez réessayer plus tard (code d’erreur\u00a0: {1}).", "10",
         u"Impossible d’accéder au compte Brenmar. Veuillez réessayer plus tard (code d’erreur\u00a0: 10)."},
        {"121 reconnect", AvecCode(201, u"121"), "Veuillez vous reconnecter à votre compte Brenmar (code d’erreur\u00a0: {1}).",
         "121", u"Veuillez vous reconnecter à votre compte Brenmar (code d’erreur\u00a0: 121)."},
        {"128", AvecCode(201, u"128"), "Votre identifiant ou votre mot de passe est incorrect.", nullptr,
         u"Votre identifiant ou votre mot de passe est incorrect."},
        {"130 not formatted", AvecCode(200, u"130"),
         "Impossible d’accéder à votre compte Brenmar (code d’erreur\u00a0: 130).", nullptr,
         u"Impossible d’accéder à votre compte Brenmar (code d’erreur\u00a0: 130)."},
        {"131", AvecCode(201, u"131"),
         "Aucun compte Brenmar n’est associé à cet identifiant Apple (code d’erreur\u00a0: {1}).", "131",
         u"Aucun compte Brenmar n’est associé à cet identifiant Apple (code d’erreur\u00a0: 131)."},
        {"527", AvecCode(201, u"527"),
         "Votre identifiant n’est pas associé à cette organisation. Veuillez vous assurer d’utiliser le bon identifiant.",
         nullptr,
         u"Votre identifiant n’est pas associé à cette organisation. Veuillez vous assurer d’utiliser le bon identifiant."},
        {"2006", AvecCode(201, u"2006"),
         "Impossible de créer le compte Brenmar, car l’adresse courriel existe déjà. Pour associer votre identifiant "
         "Apple, connectez-vous dans votre Espace client.",
         nullptr,
         u"Impossible de créer le compte Brenmar, car l’adresse courriel existe déjà. Pour associer votre identifiant "
         u"Apple, connectez-vous dans votre Espace client."},
        {"4006", AvecCode(300, u"4006"),
         "<b>La synchronisation est désactivée.</b> Veuillez réessayer plus tard (code d’erreur\u00a0: {1}).", "4006",
         u"<b>La synchronisation est désactivée.</b> Veuillez réessayer plus tard (code d’erreur\u00a0: 4006)."},
        {"999 in key 0", AvecCode(200, u"999"),
         "Une erreur est survenue. Veuillez réessayer plus tard (code d’erreur\u00a0: {1}).", "999",
         u"Une erreur est survenue. Veuillez réessayer plus tard (code d’erreur\u00a0: 999)."},
        {"details without key 0",
         DErreur(kDomaineServicesBrenmar, 200, DErreur::Details{{eCleMessage, UniChaine(u"m")}, {eCleHttpStatusCode, UniChaine(u"204")}}),
         "Une erreur est survenue. Veuillez réessayer plus tard.", nullptr,
         u"Une erreur est survenue. Veuillez réessayer plus tard."},
        {"101", DErreur(kDomaineServicesBrenmar, 101), "Le délai de connexion a expiré. Veuillez réessayer plus tard.",
         nullptr, u"Le délai de connexion a expiré. Veuillez réessayer plus tard."},
        {"100", DErreur(kDomaineServicesBrenmar, 100),
         "Impossible d’établir une connexion. Veuillez vous assurer que votre ordinateur est connecté à Internet.",
         nullptr,
         u"Impossible d’établir une connexion. Veuillez vous assurer que votre ordinateur est connecté à Internet."},
        {"990 no service", DErreur(kDomaineServicesBrenmar, 990),
         "Aucun service en ligne n’est configuré pour cette installation.", nullptr,
         u"Aucun service en ligne n’est configuré pour cette installation."},
        {"206", DErreur(kDomaineServicesBrenmar, 206), "Une erreur est survenue. Veuillez réessayer plus tard.",
         nullptr, u"Une erreur est survenue. Veuillez réessayer plus tard."},
    };
    for (Cas const &c : cas) {
        // All rows share the same checks below, so a failure needs the row's name to be traced.
        SCOPED_TRACE(c.nom);
        // The service's code decides before the error's own: 100 carrying "10" gives the sentence
        // with code 10, while a bare 100 gives the one about the Internet connection.
        EXPECT_EQ(QString(DonneMessageErreurCompte(c.erreur)), QString::fromUtf16(c.attendu));
        // The English catalogue holds the text, in English.
        QString const anglais = EnAnglais(c.francais, c.code);
        // The number is filled in on both sides, so an untranslated row would give two equal texts
        // and fail, and replacing {1} is not enough to pass.
        EXPECT_NE(anglais, QString::fromUtf16(c.attendu));
        // The French sets a no-break space before the colon. One found here would be French
        // spacing left in the translation.
        EXPECT_FALSE(anglais.contains(u'\u00a0')) << anglais.toStdString();
    }
    // The loop only shows that the English differs from the French; this pins one sentence
    // exactly.
    EXPECT_EQ(EnAnglais("Veuillez vous reconnecter à votre compte Brenmar (code d’erreur\u00a0: {1}).", "121"),
              QStringLiteral("Please sign in to your Brenmar account again (error code: 121)."));
    // Another domain: the null text.
    EXPECT_TRUE(DonneMessageErreurCompte(DErreur(kDomaineClientNuvaris, 100)).EstVide());
    EXPECT_TRUE(DonneMessageErreurCompte(DErreur(kDomaineFavoris, 128)).EstVide());
    // The same sentence as the bare 100 row, obtained without an error in hand.
    EXPECT_EQ(QString(DonneMessageConnexionImpossible()),
              QStringLiteral("Impossible d’établir une connexion. Veuillez vous assurer que votre ordinateur est "
                             "connecté à Internet."));
}

// The answer comes from the service's code under eCleErreurSousJacente, not from the error's own
// code.
TEST(ServiceCompte, IdentifiantsIncorrects)
{
    EXPECT_TRUE(EstErreurIdentifiantsIncorrects(AvecCode(201, u"128")));
    // Whatever the domain.
    EXPECT_TRUE(EstErreurIdentifiantsIncorrects(
        DErreur(kDomaineFavoris, 1, DErreur::Details{{eCleErreurSousJacente, UniChaine(u"128")}})));
    EXPECT_FALSE(EstErreurIdentifiantsIncorrects(AvecCode(201, u"121")));
    // The same number 128, but as the error's own code and without details, does not count.
    EXPECT_FALSE(EstErreurIdentifiantsIncorrects(DErreur(kDomaineServicesBrenmar, 128)));
}

// The five operations without an account site: 990 at once, with its message.
TEST(ServiceCompte, SansServiceConfigure)
{
    // Declared first, so it stands during every call below and is destroyed last.
    InstallationEssai const installation;
    std::vector<std::optional<DErreur>> erreurs;
    // The value's type is left open so that one callback fits all five operations; only the error
    // is kept, in call order.
    auto note = [&](auto const &, std::optional<DErreur> const &e) { erreurs.push_back(e); };
    ServiceCompteBrenmar::Authentification(UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"c"), UniChaine(u"d"), note);
    ServiceCompteBrenmar::AuthentificationSelonJeton(UniChaine(u"a"), UniChaine(u"c"), UniChaine(u"d"), note);
    ServiceCompteBrenmar::RecupereInfosUtilisateur(UniChaine(u"j"), true, note);
    ServiceCompteBrenmar::RecupereServicesExternes(eLangue::Francais, 16, note);
    ServiceCompteBrenmar::RecupereTypeAuthentification(UniChaine(u"a"), eLangue::Invalide, note);
    // Counted straight after the last call, with no event loop run in between, so an answer
    // delivered later would be missing. The size is asserted so that the loop does not pass on an
    // empty list.
    ASSERT_EQ(erreurs.size(), 5u);
    for (std::optional<DErreur> const &e : erreurs) {
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->DonneCode(), 990);
        // The sentence of the 990 row above, this time from an error the service made itself.
        EXPECT_EQ(QString(DonneMessageErreurCompte(*e)),
                  QStringLiteral("Aucun service en ligne n’est configuré pour cette installation."));
    }
}

} // namespace

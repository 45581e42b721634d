/*
 * Puts the account requests behind static calls and turns their errors into texts for the user.
 * Each call wraps the window's callback with GarantitValeurOuErreur and hands it to the request,
 * so that a failure reaches the window as a DErreur, ready for DonneMessageErreurCompte. That
 * function goes by the service's own code when the error has details, and by the outer code when
 * it has none. Nothing is stored between calls.
 */
#include "Quorvel/online-account/ServiceCompteBrenmar.h"

#include <QString>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

eLangue LangueApplication() { return Traductions::DonneLanguePourApplicationCourante(); }

// The service's own code (key 0) as an integer.
std::optional<int64_t> CodeService(DErreur const &erreur)
{
    std::optional<UniChaine> const texte = erreur.DonneDetailTexte(eCleErreurSousJacente);
    if (!texte.has_value())
        return std::nullopt;
    bool lu = false;
    // "128" gives 128; an empty text or "abc" leaves lu false and counts as no code, so that it
    // cannot pass for a code 0.
    qlonglong const code = QString(*texte).toLongLong(&lu);
    return lu ? std::optional<int64_t>(code) : std::nullopt;
}

UniChaine Traduit(std::string_view texte, std::optional<int64_t> code = std::nullopt)
{
    QString traduit = UniChaine(TraduisPourApplication(texte));
    // The number goes in after the translation, so one catalogue entry serves several codes, and a
    // translation has to keep "{1}" as it is. With code 430, "{1}" becomes "430".
    if (code.has_value())
        traduit.replace(QStringLiteral("{1}"), QString::number(*code));
    return UniChaine(traduit);
}

constexpr char kMessageGeneral[] = "Une erreur est survenue. Veuillez réessayer plus tard.";
constexpr char kMessageConnexion[] =
    "Impossible d’établir une connexion. Veuillez vous assurer que votre ordinateur est connecté à Internet.";

} // namespace

void ServiceCompteBrenmar::Authentification(UniChaine const &nomUtilisateur, UniChaine const &motPasse,
                                            UniChaine const &cleApplication, UniChaine const &nomAppareil,
                                            RappelAuthentification rappel)
{
    AuthentificationCompteBrenmar(nomUtilisateur, motPasse, cleApplication, nomAppareil, LangueApplication(),
                                  GarantitValeurOuErreur<ResultatAuthentification>(std::move(rappel)));
}

void ServiceCompteBrenmar::AuthentificationSelonJeton(UniChaine const &code, UniChaine const &cleApplication,
                                                      UniChaine const &nomAppareil, RappelAuthentification rappel)
{
    AuthentificationCompteBrenmarSelonJeton(code, cleApplication, nomAppareil, LangueApplication(),
                                            GarantitValeurOuErreur<ResultatAuthentification>(std::move(rappel)));
}

void ServiceCompteBrenmar::RecupereInfosUtilisateur(UniChaine const &jeton, bool avecOrganisation,
                                                    RappelInfosCompteBrenmar rappel)
{
    DonneInfosCompteBrenmar(jeton, LangueApplication(), avecOrganisation,
                            GarantitValeurOuErreur<InfosCompteBrenmar>(std::move(rappel)));
}

void ServiceCompteBrenmar::RecupereServicesExternes(eLangue langue, int largeurIcone, RappelServicesExternes rappel)
{
    DonneListeAuthentificationServicesExternes(langue, largeurIcone,
                                               GarantitValeurOuErreur<std::vector<AuthentificationServiceExterne>>(std::move(rappel)));
}

void ServiceCompteBrenmar::RecupereTypeAuthentification(
    UniChaine const &nomUtilisateur, eLangue langue,
    std::function<void(std::optional<TypeAuthentification> const &, std::optional<DErreur> const &)> rappel)
{
    // This request's callback type differs from the others: it takes a modifiable value, and the
    // error by value. The lambda below has that form and passes both on to garanti, which reads
    // them through const references and adds the 999 when both are empty.
    auto garanti = GarantitValeurOuErreur<TypeAuthentification>(std::move(rappel));
    DonneTypeAuthentification(nomUtilisateur, langue,
                              [garanti = std::move(garanti)](std::optional<TypeAuthentification> &type,
                                                             std::optional<DErreur> erreur) { garanti(type, erreur); });
}

UniChaine DonneMessageErreurCompte(DErreur const &erreur)
{
    if (!erreur.EstDuDomaine(kDomaineServicesBrenmar))
        return {};
    // With details, the outer code is ignored: an error 201 whose details hold "128" gives the
    // text about a wrong user name or password. Details that hold only the HTTP status, as
    // ErreurDepuisReponse builds for a code outside its table, give the general text.
    if (erreur.DonneDetails().has_value()) {
        std::optional<int64_t> const code = CodeService(erreur);
        if (!code.has_value())
            return Traduit(kMessageGeneral);
        // Texts that contain "{1}" are given the code, the others are not. The text for 130 has
        // its number written in, which makes it a catalogue entry of its own.
        switch (*code) {
        case 10:
        case 500:
            return Traduit("Impossible d’accéder au compte Brenmar. Veuillez réessayer plus tard (code d’erreur\u00a0: {1}).",
                           code);
        case 120:
        case 121:
            return Traduit("Veuillez vous reconnecter à votre compte Brenmar (code d’erreur\u00a0: {1}).", code);
        case 128:
            return Traduit("Votre identifiant ou votre mot de passe est incorrect.");
        case 130:
            return Traduit("Impossible d’accéder à votre compte Brenmar (code d’erreur\u00a0: 130).");
        case 131:
            return Traduit("Aucun compte Brenmar n’est associé à cet identifiant Apple (code d’erreur\u00a0: {1}).",
                           code);
        case 527:
            return Traduit("Votre identifiant n’est pas associé à cette organisation. Veuillez vous assurer "
                           "d’utiliser le bon identifiant.");
        case 2006:
            return Traduit("Impossible de créer le compte Brenmar, car l’adresse courriel existe déjà. Pour associer "
                           "votre identifiant Apple, connectez-vous dans votre Espace client.");
        case 4004:
        case 4005:
        case 4006:
        case 4007:
            // This text contains bold markup, so whatever displays it has to read it as rich text.
            return Traduit("<b>La synchronisation est désactivée.</b> Veuillez réessayer plus tard (code "
                           "d’erreur\u00a0: {1}).",
                           code);
        default:
            return Traduit("Une erreur est survenue. Veuillez réessayer plus tard (code d’erreur\u00a0: {1}).", code);
        }
    }
    // Reached only by errors without details. ErreurDepuisReponse makes 100 and 101 that way; 206
    // and 999 also arrive here, have no case of their own and take the general text.
    switch (erreur.DonneCode()) {
    case 101:
        return Traduit("Le délai de connexion a expiré. Veuillez réessayer plus tard.");
    case 100:
        return Traduit(kMessageConnexion);
    case kErreurAucunServiceConfigure:
        return Traduit("Aucun service en ligne n’est configuré pour cette installation.");
    default:
        return Traduit(kMessageGeneral);
    }
}

bool EstErreurIdentifiantsIncorrects(DErreur const &erreur)
{
    // The outer code could not tell: ErreurDepuisReponse gives 201 to service code 128 but also to
    // 120 or 527. The test relies on 128 staying in that table, which is what keeps the service
    // code in the details.
    std::optional<int64_t> const code = CodeService(erreur);
    return code.has_value() && *code == 128;
}

// The same text as for error 100, for a caller that has no DErreur to show.
UniChaine DonneMessageConnexionImpossible() { return Traduit(kMessageConnexion); }

/*
 * Turns an exception caught around a remote call into a text, and can store such a text in the
 * registry. Rapport rethrows the captured exception to sort it by type and takes its wording and
 * launch state through a table of function pointers, so the same code serves the agent and the
 * desktop program. Messages of the channel go through MessageCoupe before they are quoted.
 * Building a report does not store it: EnregistreRapport is a separate call.
 */
#include "libappcore/connector/RapportFinProtection.h"

#include <QString>

#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappcore/connector/ConnexionComposantQuorvelWin.h"
#include "libappcore/connector/DException.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Registre.h"

namespace fin_protection {

namespace {

UniChaine Decimal(int32_t n)
{
    return UniChaine(QString::number(n));
}

} // namespace

bool EnregistreRapport(UniChaine const &rapport)
{
    nbk::registre::Ruche ruche = nbk::registre::kRucheUtilisateur;
    QString chemin;
    if (!nbk::registre::AnalyseCheminComplet(QString(EnvironnementConnexion::DonneCleProduit(true)), ruche, chemin))
        return false;
    nbk::registre::CleRegistre cle;
    if (cle.Cree(ruche, chemin + QStringLiteral("\\Installation")) != nbk::registre::kSucces)
        return false;
    // The result is kept aside so that the key is closed whether or not the write succeeded.
    bool const ecrit = cle.EcrisChaine(QStringLiteral("MessageDernierFinProtection"), QString(rapport)) ==
                       nbk::registre::kSucces;
    cle.Ferme();
    return ecrit;
}

TextesFinProtection const &TextesAgent()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    // Entries are matched to the struct by position: DonneChaineErreurI fills erreurIndefinie and
    // DonneChaineErreur fills noteFaq. The first five share one type, so a swap would still
    // compile.
    static TextesFinProtection const textes{
        &_FinProtectionAgentVorlinkWin::DonneChaineErreur1, &_FinProtectionAgentVorlinkWin::DonneChaineErreur2,
        &_FinProtectionAgentVorlinkWin::DonneChaineErreur3, &_FinProtectionAgentVorlinkWin::DonneChaineErreurI,
        &_FinProtectionAgentVorlinkWin::DonneChaineErreur,  &_FinProtectionAgentVorlinkWin::DonneEtatLancement};
    return textes;
}

TextesFinProtection const &TextesBureau()
{
    // Same order of entries as in TextesAgent.
    static TextesFinProtection const textes{
        &_FinProtectionQuorvelWin::DonneChaineErreur1, &_FinProtectionQuorvelWin::DonneChaineErreur2,
        &_FinProtectionQuorvelWin::DonneChaineErreur3, &_FinProtectionQuorvelWin::DonneChaineErreurI,
        &_FinProtectionQuorvelWin::DonneChaineErreur,  &_FinProtectionQuorvelWin::DonneEtatLancement};
    return textes;
}

UniChaine MessageCoupe(UniChaine const &message)
{
    std::u16string texte = message.Texte();
    if (texte.size() > static_cast<std::size_t>(kLongueurMaxMessage)) {
        texte.resize(kLongueurMaxMessage);
        // A high surrogate whose pair was cut off would leave a broken character.
        if (!texte.empty() && texte.back() >= 0xD800 && texte.back() <= 0xDBFF)
            texte.pop_back();
    }
    UniChaine coupe{std::u16string_view(texte)};
    // Trimming after the cut also removes blanks that the cut left at the end. A message made only
    // of blanks becomes empty, which Rapport treats as no message.
    coupe.NettoieBlancs();
    return coupe;
}

UniChaine Rapport(std::exception_ptr echec, UniChaine const &contexte, TextesFinProtection const &textes)
{
    UniChaine const saut(u"\n");
    UniChaine const paragraphe(u"\n\n");
    try {
        // echec must hold an exception, since rethrowing a null pointer is undefined behaviour.
        std::rethrow_exception(echec);
    } catch (DException const &e) {
        if (e.code == kEchecExecutionServeur)
            return UniChaine();
        // With launch state 2, code 5 and detail 0, the second line reads "<contexte>: 2,5,0".
        UniChaine r = textes.erreur1() + saut + contexte + UniChaine(u": ") + Decimal(textes.etatLancement()) +
                      UniChaine(u",") + Decimal(e.code) + UniChaine(u",") + Decimal(e.detail);
        r += paragraphe + textes.noteFaq();
        if (!e.message.EstVide())
            r += paragraphe + e.message;
        return r;
    } catch (canal::ErreurAutomatisation const &e) {
        UniChaine const message = MessageCoupe(UniChaine(e.Texte()));
        UniChaine r;
        // erreur2 introduces a quoted message; erreur3 is the wording used when there is nothing
        // to quote.
        if (message.EstVide())
            r = textes.erreur3() + saut + contexte + UniChaine(u": ") + Decimal(textes.etatLancement());
        else
            r = textes.erreur2() + saut + contexte + UniChaine(u": \"") + message + UniChaine(u"\", ") +
                Decimal(textes.etatLancement());
        r += paragraphe + textes.noteFaq();
        return r;
    } catch (...) {
        // Any other exception type ends here, with neither launch state nor FAQ note.
        return textes.erreurIndefinie() + UniChaine(u":\n") + contexte;
    }
}

} // namespace fin_protection

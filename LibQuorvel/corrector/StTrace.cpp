/*
 * Writes the begin and end lines of a scope as the object is built and destroyed, and assembles
 * the bracketed prefixes that tie log lines together. The named constructors set deplacee to false
 * and log the start. The move constructor passes the duty of the end line to the new object, and
 * the destructor logs the end only while deplacee is false.
 */
#include "LibQuorvel/corrector/StTrace.h"

#include <utility>

#include <glog/logging.h>

#include "LibQuorvel/corrector/Identifiants.h"

StTrace::StTrace() = default;

StTrace::StTrace(std::string nomScope, StTraceRacine)
    : nom(std::move(nomScope)), id(libquorvel::NouvelUuid()), deplacee(false)
{
    EcrisDebut();
}

StTrace::StTrace(std::string nomScope, StTrace const &parent, Options)
    : nom(std::move(nomScope)), id(libquorvel::NouvelUuid()), idParent(parent.id), deplacee(false)
{
    EcrisDebut();
}

StTrace::StTrace(StTrace &&autre) noexcept : nom(std::move(autre.nom)), id(autre.id), idParent(autre.idParent)
{
    // A moved-from std::string is valid but its content is unspecified, so clear() is what makes
    // the source's name surely empty.
    autre.nom.clear();
    if (autre.deplacee) {
        deplacee = true;
        LOG(ERROR) << "Erreur dans le constructeur de copie: l'instance StTrace reçue en paramètre a déjà été "
                      "déplacée!";
    } else {
        deplacee = false;
        autre.deplacee = true;
    }
}

StTrace::~StTrace()
{
    if (!deplacee)
        LOG(INFO) << DonnePrefixeDeTrace() << "Fin - " << nom;
}

void StTrace::EcrisDebut() const
{
    LOG(INFO) << DonnePrefixeDeTrace() << "Début - " << nom;
}

std::string StTrace::DonnePrefixeDeTrace() const
{
    return DonnePrefixe(id, idParent);
}

std::string StTrace::DonnePrefixeDeMessage(std::optional<boost::uuids::uuid> const &parent)
{
    return DonnePrefixe(std::nullopt, parent);
}

// The identifier converts to a filled optional, so even a nil TraceParent is written through
// TexteUuid and never as "-", unlike an absent parent in the other overload.
std::string StTrace::DonnePrefixeDeMessage(TraceParent const &parent)
{
    return DonnePrefixe(std::nullopt, parent.DonneId());
}

std::string StTrace::DonnePrefixe(std::optional<boost::uuids::uuid> const &propre,
                                  std::optional<boost::uuids::uuid> const &parent)
{
    std::string texte = "[";
    AjouteId(texte, propre);
    texte += ",";
    AjouteId(texte, parent);
    texte += "] ";
    return texte;
}

void StTrace::AjouteId(std::string &texte, std::optional<boost::uuids::uuid> const &id)
{
    texte += id ? libquorvel::TexteUuid(*id) : std::string("-");
}

TraceParent DonneTraceParent(StTrace const &trace)
{
    return TraceParent(trace.DonneId());
}

TraceParent DonneTraceParent(TraceParent const &trace)
{
    return trace;
}

bool UniChaineNonNulle::operator()(UniChaine const &chaine) const
{
    return chaine.Longueur() > 0;
}

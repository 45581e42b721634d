#include "Quorvel/application-core/ExceptionDecalage.h"

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

UniChaine TexteDecalage(ChaineLocalisablePluriel const &texte, bool plusieurs)
{
    return LocalisateurContextuel(texte, plusieurs ? 2 : 1, *ContexteLocalisationQuorvel(),
                                  Traductions::DonneLocalePourApplicationCourante());
}

constexpr ChaineLocalisablePluriel kMessageDecalage(
    "Quorvel ne peut effectuer la correction, car un décalage de caractères en résulterait.",
    "Quorvel ne peut poursuivre les corrections, car un décalage de caractères en résulterait.",
    "Version avec la traduction singulier/pluriel", "Quorvel");
constexpr ChaineLocalisablePluriel kExplicationDecalage("Veuillez effectuer la correction manuellement.",
                                                        "Veuillez effectuer les corrections manuellement.",
                                                        "Version avec le pluriel", "Quorvel");

} // namespace

ExceptionDecalage::ExceptionDecalage(bool plusieursCorrections)
    : ExceptionTraiteDetection(TexteDecalage(kMessageDecalage, plusieursCorrections),
                               TexteDecalage(kExplicationDecalage, plusieursCorrections), kTypeTraitement)
{
}

ExceptionDecalage::~ExceptionDecalage() = default;

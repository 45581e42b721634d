#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoAlerte.h"

#include <map>

namespace {
std::map<int, GestionnaireDocumentsPersonnels *> &GestionnairesParType()
{
    static std::map<int, GestionnaireDocumentsPersonnels *> gestionnaires;
    return gestionnaires;
}
} // namespace

DocumentPersonnel::~DocumentPersonnel() = default;

GestionnaireDocumentsPersonnels::~GestionnaireDocumentsPersonnels() = default;

GestionnaireDocumentsPersonnels *DonneGestionnaireDocuments(int type)
{
    auto const trouve = GestionnairesParType().find(type);
    return trouve == GestionnairesParType().end() ? nullptr : trouve->second;
}

void InscrisGestionnaireDocuments(int type, GestionnaireDocumentsPersonnels *gestionnaire)
{
    if (gestionnaire == nullptr)
        GestionnairesParType().erase(type);
    else
        GestionnairesParType()[type] = gestionnaire;
}

GestionnaireDocDicoAlerte::ObjetMoteur::~ObjetMoteur() = default;

GestionnaireDocDicoAlerte::~GestionnaireDocDicoAlerte() = default;

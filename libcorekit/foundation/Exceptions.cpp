#include "libcorekit/foundation/Exceptions.h"

namespace nbk::exceptions {

namespace {

UniChaine U8(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8, -1);
}

// The numbers are reported as signed 32-bit values (their low 32 bits), so an
// all-ones maximum prints as -1.
UniChaine Nombre(uint64_t n)
{
    return UniChaine::DepuisNombre(static_cast<int>(static_cast<uint32_t>(n)), 10, 0, true, false);
}

} // namespace

Exception::Exception(UniChaine const &message_, UniChaine const &explication_)
    : message(message_), explication(explication_)
{
}

Exception::~Exception() = default;

UniChaine Exception::MessageComplet() const
{
    return message + U8(" : ") + explication;
}

IndexHorsBorne::IndexHorsBorne(uint64_t index, uint64_t minimum, uint64_t maximum)
    : Exception(U8("L'index est hors limite"),
                U8("index=") + Nombre(index) + U8(" min=") + Nombre(minimum) + U8(" max=") + Nombre(maximum))
{
}

ErreurDeserialisation::ErreurDeserialisation(UniChaine const &explication)
    : Exception(U8("Erreur de désérialisation"), explication)
{
}

MemoireInsuffisante::MemoireInsuffisante(UniChaine const &explication)
    : Exception(U8("Memoire insuffisante"), explication)
{
}

OuvertureEchouee::OuvertureEchouee(UniChaine const &explication)
    : Exception(U8("Ouverture échouée"), explication)
{
}

TableNonValide::TableNonValide(UniChaine const &explication) : Exception(U8("Table non valide"), explication) {}

OperationInvalide::OperationInvalide() : Exception(U8("L'opération est invalide"), UniChaine()) {}

PointeurInvalide::PointeurInvalide() : Exception(U8("Violation d'accès à la mémoire."), UniChaine()) {}

LiberationObjetImpossible::LiberationObjetImpossible()
    : Exception(U8("Impossible de libérer l'objet dans l'espace mémoire"), UniChaine())
{
}

ValeurIndefinieIterateur::ValeurIndefinieIterateur()
    : Exception(U8("Impossible d'accéder à la valeur dans l'itérateur"), U8("L'itérateur doit être à la fin."))
{
}

ExceptionModuleQuorvel::ExceptionModuleQuorvel(UniChaine const &message, UniChaine const &explication)
    : Exception(message, explication)
{
}

void LanceIndexHorsBorne(uint64_t index, uint64_t minimum, uint64_t maximum)
{
    throw IndexHorsBorne(index, minimum, maximum);
}

} // namespace nbk::exceptions

#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"

#include <utility>

namespace {
FabriquePanneauxEditionQt &Fabrique()
{
    static FabriquePanneauxEditionQt fabrique;
    return fabrique;
}
}  // namespace

void InscrisFabriquePanneauxEditionQt(FabriquePanneauxEditionQt fabrique)
{
    Fabrique() = std::move(fabrique);
}

FabriquePanneauxEditionQt const &DonneFabriquePanneauxEditionQt()
{
    return Fabrique();
}

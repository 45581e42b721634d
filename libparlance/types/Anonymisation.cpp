#include "libparlance/types/Anonymisation.h"

#include <utility>

Anonymisation::Anonymisation(Anonymisation &&autre) noexcept : anonymise(autre.anonymise)
{
    remplacements.swap(autre.remplacements);
}

Anonymisation &Anonymisation::operator=(Anonymisation &&autre) noexcept
{
    if (this != &autre) {
        remplacements.clear();
        remplacements.swap(autre.remplacements);
    }
    anonymise = autre.anonymise;
    return *this;
}

Anonymisation::~Anonymisation() = default;

void Anonymisation::AjouteRemplacement(Remplacement &&remplacement)
{
    remplacements.insert(std::move(remplacement));
}

#include "libparlance/lexical/InterfaceRovavoImpl.h"

#include "libcorekit/settings/DLocale.h"

InterfaceRovavoImpl::~InterfaceRovavoImpl() = default;

bool InterfaceRovavoImpl::AHomographe(InterfaceRovavo_MotResultat const &mot)
{
    std::set<UniChaine> chaines;
    DonneChainesPourHomographes(mot, chaines);
    uint32_t const masque = 1u << static_cast<int32_t>(mot.DonneLangue());
    for (UniChaine const &chaine : chaines) {
        std::list<InterfaceRovavo_MotResultat *> homographes;
        DonneListeHomographes(mot, chaine, homographes, true, masque);
        bool const trouve = !homographes.empty();
        for (InterfaceRovavo_MotResultat *h : homographes)
            delete h;
        if (trouve)
            return true;
    }
    return false;
}

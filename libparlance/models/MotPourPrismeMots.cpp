#include "libparlance/models/MotPourPrismeMots.h"

#include "libparlance/lexical/InfoMot.h"

#include <functional>
#include <string>

#include "libcorekit/foundation/Serialiseur.h"

MotPourPrismeMots::~MotPourPrismeMots() = default;

namespace {

// The word read back from a record of the default form.
class MotPourPrismeMotsLu : public MotPourPrismeMots {
public:
    MotPourPrismeMotsLu(IdMot id, eCategGrossiere categ) : id(std::move(id)), categ(categ) {}
    bool operator==(MotPourPrismeMots const &autre) const override
    {
        return id == autre.DonneIdMot() && categ == autre.CategGrossiere();
    }
    bool operator<(MotPourPrismeMots const &autre) const override { return ComparePourDetectionMultiple(autre); }
    eCategGrossiere CategGrossiere() const override { return categ; }
    MotPourPrismeMots *Clone() const override { return new MotPourPrismeMotsLu(*this); }
    IdMot DonneIdMot() const override { return id; }
    bool EstMotDuMerlace() const override { return false; }
    uint64_t hash() const override { return std::hash<int32_t>()(id.no); }

private:
    IdMot id;
    eCategGrossiere categ;
};

} // namespace

bool MotPourPrismeMots::ComparePourDetectionMultiple(MotPourPrismeMots const &autre) const
{
    IdMot const a = DonneIdMot();
    IdMot const b = autre.DonneIdMot();
    if (a.no != b.no)
        return a.no < b.no;
    int64_t const c = a.mot.Compare(b.mot);
    if (c != 0)
        return c < 0;
    return CategGrossiere() < autre.CategGrossiere();
}

uint64_t MotPourPrismeMots::Ecris(nbk::FluxSortie &flux, CtrlCorr *) const
{
    IdMot const id = DonneIdMot();
    uint64_t const debut = nbk::Serialiseur<std::string>::Ecris(flux, nbk::to_string(id.mot));
    nbk::Serialiseur<int>::Ecris(flux, id.no);
    nbk::Serialiseur<int>::Ecris(flux, static_cast<int>(CategGrossiere()));
    return debut;
}

MotPourPrismeMots *MotPourPrismeMots::Deserialise(nbk::FluxEntree &flux, InterfaceRovavo *, CtrlCorr *)
{
    std::string texte;
    nbk::Serialiseur<std::string>::Lis(flux, &texte);
    int no = 0;
    int categ = 0;
    nbk::Serialiseur<int>::Lis(flux, &no);
    nbk::Serialiseur<int>::Lis(flux, &categ);
    return new MotPourPrismeMotsLu(IdMot(nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8), no),
                                   static_cast<eCategGrossiere>(categ));
}

sMotPourPrismeMots::sMotPourPrismeMots(bool sansGraphie, InfoMot const *info)
    : mot(info != nullptr ? info->CreeMotPourPrismeMots(sansGraphie) : nullptr)
{
}

sMotPourPrismeMots::sMotPourPrismeMots(MotPourPrismeMots const *mot) : mot(mot != nullptr ? mot->Clone() : nullptr) {}

bool sMotPourPrismeMots::operator==(sMotPourPrismeMots const &autre) const
{
    if (mot != nullptr && autre.mot != nullptr)
        return *mot == *autre.mot;
    return mot == autre.mot;
}

bool sMotPourPrismeMots::operator<(sMotPourPrismeMots const &autre) const
{
    if (mot != nullptr && autre.mot != nullptr)
        return *mot < *autre.mot;
    return mot == nullptr && autre.mot != nullptr;
}

uint64_t sMotPourPrismeMots::hash() const
{
    return mot != nullptr ? mot->hash() : 0;
}

eCategGrossiere sMotPourPrismeMots::CategGrossiere() const
{
    return mot != nullptr ? mot->CategGrossiere() : kCategGrossiereAucune;
}

// The questions a prism answers from its place in the shared tree and from its
// ancestors.

#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/prisms/Filtre.h"

namespace {

// Whether the record or one of its ancestors carries the option.
bool OptionSurLaBranche(Filtre const *filtre, uint64_t option)
{
    // The walk starts at the record itself and stops once a parent is null, so a null start
    // answers false at once.
    for (; filtre != nullptr; filtre = filtre->DonneParent())
        if ((filtre->DonneOptionsCommeEntier() & option) != 0)
            return true;
    return false;
}

} // namespace

bool Filtre::PermetIgnorer() const
{
    return DescendantDe(&donneesFiltres[ePrismeCorrection]);
}

bool Filtre::EstRegroupement() const
{
    return DescendantDe(&donneesFiltres[ePrismeRegroupements]);
}

bool Filtre::EstRegroupementErreurs() const
{
    return OptionSurLaBranche(this, kRegroupementErreurs);
}

bool Filtre::EstRegroupementAlertes() const
{
    return OptionSurLaBranche(this, kRegroupementAlertes);
}

bool Filtre::EstFiltreDAccord() const
{
    // The identifier is read once, before the walk. When it is not valid the answer is false
    // straight away, so no record is ever compared with an invalid identifier. The walk takes in
    // this record as well as its ancestors.
    IdPrisme const accord = ArborescencePrisme::Commun().DonnePrismeDAccord();
    if (!accord.EstValide())
        return false;
    for (Filtre const *f = this; f != nullptr; f = f->DonneParent())
        if (f->DonneId() == accord)
            return true;
    return false;
}

int Filtre::ModeCorr() const
{
    // The first match wins, and 0 means that none applied. The first two tests look at the direct
    // parent's identifier alone, while the third asks about descent from the style record.
    if (idParent.EstCommun(ePrismeLangue))
        return 1;
    if (idParent.EstCommun(ePrismeTypographie))
        return 2;
    if (DescendantDe(&donneesFiltres[ePrismeStyle]))
        return 4;
    return 0;
}

bool Filtre::EstConteneur() const
{
    return ArborescencePrisme::Commun().EstConteneur(*this);
}

unsigned int Filtre::NbEnfants() const
{
    return ArborescencePrisme::Commun().NbEnfants(*this);
}

Filtre const *Filtre::EnfantALIndex(unsigned int n) const
{
    return ArborescencePrisme::Commun().EnfantALIndex(*this, n);
}

unsigned int Filtre::DonneIndex() const
{
    return ArborescencePrisme::Commun().DonneIndex(*this);
}

nbk::ChaineN Filtre::ChaineBrute() const
{
    return nbk::ChaineN(std::string(titre.Chaine()), nbk::ChaineN::kCodageUTF8);
}

nbk::ChaineN Filtre::CheminSousFiltrePrincipal() const
{
    // These records add nothing to the path, which ends the recursion. With B under a second-level
    // record and C under B, B gives "B" and C gives "B › C"; the separator is added only after a
    // non-empty path.
    if (parent == nullptr || EstPremierNiveau() || EstDeuxiemeNiveau())
        return nbk::ChaineN();
    nbk::ChaineN chemin = parent->CheminSousFiltrePrincipal();
    if (!chemin.EstVide())
        chemin += nbk::ChaineN(u" \u203A ");
    chemin += ChaineBrute();
    return chemin;
}

#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursVidesRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

CritereRechercheAvancee::~CritereRechercheAvancee() = default;

UniChaine const &CritereRechercheAvancee::IdentificateurAvecOperateur(eOperateurCritereMot operateur)
{
    for (InfoOperateur const &o : DonneInfosOperateurs())
        if (o.codeMot >= 0 && o.codeMot == operateur)
            return *o.ident;
    return kOperateurCorrespond;
}

CritereRechercheAvancee::eOperateurCritereMot
CritereRechercheAvancee::OperateurAvecIdentificateur(UniChaine const &ident)
{
    InfoOperateur const *o = InfoOperateurPourIdent(ident);
    return static_cast<eOperateurCritereMot>(o && o->codeMot >= 0 ? o->codeMot : 0);
}

bool CritereRechercheAvancee::ContientCritere(UniChaine const &identCritere) const
{
    return ident == identCritere;
}

CritereSimpleRechercheAvancee::CritereSimpleRechercheAvancee(CritereSimpleRechercheAvancee const &autre)
    : CritereRechercheAvancee(autre), parametres(autre.parametres), valeur64(autre.valeur64)
{
}

CritereSimpleRechercheAvancee &CritereSimpleRechercheAvancee::operator=(CritereSimpleRechercheAvancee const &autre)
{
    if (this != &autre) {
        CritereRechercheAvancee::operator=(autre);
        parametres = autre.parametres;
        valeur64 = autre.valeur64;
    }
    return *this;
}

CritereSimpleRechercheAvancee::~CritereSimpleRechercheAvancee() = default;

std::shared_ptr<CritereRechercheAvancee> CritereSimpleRechercheAvancee::Clone() const
{
    return std::make_shared<CritereSimpleRechercheAvancee>(*this);
}

ValeurRechercheAvancee const &CritereSimpleRechercheAvancee::Parametre(UniChaine const &cle) const
{
    ValeurRechercheAvancee const *v = parametres.DonneValeur(cle);
    return v ? *v : ValeurVideRechercheAvancee<ValeurRechercheAvancee>();
}

bool CritereSimpleRechercheAvancee::DoitChangerLangue(ContextePerso const &contexte) const
{
    return ::DoitChangerLangue(contexte, ident);
}

void CritereSimpleRechercheAvancee::MetsParametre(UniChaine const &cle, ValeurRechercheAvancee valeur)
{
    parametres[cle] = std::move(valeur);
}

CritereGroupeRechercheAvancee &CritereGroupeRechercheAvancee::operator=(CritereGroupeRechercheAvancee const &autre)
{
    if (this != &autre) {
        CritereRechercheAvancee::operator=(autre);
        operateur = autre.operateur;
        sousCriteres = autre.sousCriteres;
    }
    return *this;
}

CritereGroupeRechercheAvancee::~CritereGroupeRechercheAvancee() = default;

bool CritereGroupeRechercheAvancee::PossedeAuMoinsUnCritereActif() const
{
    for (auto const &c : sousCriteres)
        if (c && c->PossedeAuMoinsUnCritereActif())
            return true;
    return false;
}

bool CritereGroupeRechercheAvancee::ContientCritere(UniChaine const &identCritere) const
{
    for (auto const &c : sousCriteres)
        if (c && c->ContientCritere(identCritere))
            return true;
    return false;
}

std::shared_ptr<CritereRechercheAvancee> CritereGroupeRechercheAvancee::Clone() const
{
    return std::make_shared<CritereGroupeRechercheAvancee>(*this);
}

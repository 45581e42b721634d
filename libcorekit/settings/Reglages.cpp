#include "libcorekit/settings/Reglages.h"

#include <cstddef>
#include <iostream>

Reglages::Reglages() = default;

Reglages::Reglages(Reglages const &autre)
{
    std::map<Reglage *, Reglage *> correspondance;
    CopieReglages(autre, correspondance);
}

Reglages::Reglages(Reglages const &autre, std::map<Reglage *, Reglage *> &correspondance)
{
    CopieReglages(autre, correspondance);
}

Reglages::~Reglages()
{
    // A node does not destroy its children, so each is destroyed once here.
    for (Tableau &tableau : tableaux)
        for (Reglage *r : tableau)
            delete r;
}

void Reglages::CopieReglages(Reglages const &source, std::map<Reglage *, Reglage *> &correspondance)
{
    for (Tableau const &tableauSource : source.tableaux) {
        tableaux.emplace_back();
        Tableau &tableau = tableaux.back();
        tableau.reserve(tableauSource.size());
        for (Reglage *r : tableauSource) {
            Reglage *copie = r->Clone();
            correspondance[r] = copie;
            if (auto it = correspondance.find(r->DonneParent()); r->DonneParent() && it != correspondance.end())
                it->second->InsereEnfant(copie, it->second->NbEnfants());
            tableau.push_back(copie);
        }
    }
}

void Reglages::CreeMapReglagesParCle()
{
    for (Tableau const &tableau : tableaux)
        for (Reglage *r : tableau) {
            UniChaine cle = r->DonneCle(u'/');
            if (!cle.EstVide())
                mapReglagesParCle[cle] = r;
        }
}

unsigned int Reglages::CalculeChgmtReglages(Reglages const &autre, std::vector<Reglage *> *changes) const
{
    constexpr unsigned int kStructureDifferente = 0x40;
    constexpr unsigned int kSansImpact = 0x20;
    if (tableaux.size() != autre.tableaux.size())
        return kStructureDifferente;
    unsigned int resultat = 0;
    for (std::size_t t = 0; t < tableaux.size(); ++t) {
        Tableau const &a = tableaux[t];
        Tableau const &b = autre.tableaux[t];
        if (a.size() != b.size()) {
            resultat |= kStructureDifferente;
            continue;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i]->Egal(*b[i]))
                continue;
            unsigned int impact = a[i]->DonneImpact();
            resultat |= impact ? impact : kSansImpact;
            if (changes)
                changes->push_back(a[i]);
        }
    }
    return resultat;
}

bool Reglages::Egal(Reglages const &autre) const
{
    if (tableaux.size() != autre.tableaux.size())
        return false;
    for (std::size_t t = 0; t < tableaux.size(); ++t) {
        Tableau const &a = tableaux[t];
        Tableau const &b = autre.tableaux[t];
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i]->Egal(*b[i]))
                return false;
    }
    return true;
}

void Reglages::MetsSousRacine(Reglage *racine, std::vector<Reglage *> &reglages, bool auDebut) const
{
    for (Reglage *r : reglages) {
        if (r->DonneParent())
            continue;
        if (auDebut)
            racine->InsereEnfantAuDebut(r);
        else
            racine->AjouteEnfant(r);
    }
}

// The nodes draw from the calling thread's generator only, so that a test that
// seeds it replays the same values; the C library's generator, which other code
// may be drawing from, is left alone.
void Reglages::PrendsValeurAleatoire()
{
    for (Tableau &tableau : tableaux)
        for (Reglage *r : tableau)
            r->PrendsValeurAleatoire();
}

Reglage *Reglages::ReglagePourCle(UniChaine cle) const
{
    auto it = mapReglagesParCle.find(cle);
    return it == mapReglagesParCle.end() ? nullptr : it->second;
}

void Reglages::Trace()
{
    std::cout << to_string(SerialiseEnJSON()) << std::flush;
}

Reglage *Reglages::DonneReglage(IdReglage id)
{
    return const_cast<Reglage *>(static_cast<Reglages const &>(*this).DonneReglage(id));
}

Reglage const *Reglages::DonneReglage(IdReglage id) const
{
    unsigned int t = id.DonneIndexDuTableau();
    unsigned int i = id.DonneIndexDansLeTableau();
    if (t >= tableaux.size() || i >= tableaux[t].size())
        return nullptr;
    return tableaux[t][i];
}

#pragma once

// A scripted desktop for the window routines: windows with class names,
// processes, kinds and states, their order from front to back, owners and
// children, and a front window. Installed as the window system for a test's
// scope; the one it replaced comes back afterwards.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <QString>

#include "libcorekit/platform/SystemeFenetres.h"

namespace soutien_bureau {

struct FenetreFictive {
    IdFenetre id = 0;
    QString classe;
    int64_t pid = 4242;
    uint32_t drapeaux = 0;
    bool visible = true;
    bool minimisee = false;
    IdFenetre parent = 0;  // owner (a top-level window) or container (a child)
    bool enfant = false;   // a child window, in its container's list
    bool gelee = false;
};

class BureauFictif : public SystemeFenetres {
public:
    // Windows in the order given: top-level ones front to back, children in
    // their container's order.
    void Ajoute(FenetreFictive f)
    {
        if (f.enfant)
            enfants[f.parent].push_back(f.id);
        else
            ordre.push_back(f.id);
        fenetres[f.id] = f;
    }
    IdFenetre avantPlan = 0;
    // Makes the order loop back on itself after the last window (a broken
    // window system).
    bool boucle = false;
    std::vector<IdFenetre> activees, remontees, minimisees, restaurees;
    std::vector<std::pair<IdFenetre, bool>> auDessus;
    int reponses = 0;

    FenetreFictive const *Trouve(IdFenetre id) const
    {
        auto it = fenetres.find(id);
        return it == fenetres.end() ? nullptr : &it->second;
    }
    std::vector<IdFenetre> const &Niveau(IdFenetre id) const
    {
        static std::vector<IdFenetre> const vide;
        FenetreFictive const *f = Trouve(id);
        if (f == nullptr)
            return vide;
        if (!f->enfant)
            return ordre;
        auto it = enfants.find(f->parent);
        return it == enfants.end() ? vide : it->second;
    }

    bool EstFenetre(IdFenetre id) const override { return Trouve(id) != nullptr; }
    IdFenetre PremierEnfant(IdFenetre parent) const override
    {
        if (parent == 0)
            return ordre.empty() ? 0 : ordre.front();
        auto it = enfants.find(parent);
        return it == enfants.end() || it->second.empty() ? 0 : it->second.front();
    }
    IdFenetre Suivante(IdFenetre id) const override
    {
        auto const &n = Niveau(id);
        auto it = std::find(n.begin(), n.end(), id);
        if (it == n.end())
            return 0;
        if (++it == n.end())
            return boucle ? n.front() : 0;
        return *it;
    }
    IdFenetre Precedente(IdFenetre id) const override
    {
        auto const &n = Niveau(id);
        auto it = std::find(n.begin(), n.end(), id);
        return it == n.end() || it == n.begin() ? 0 : *(it - 1);
    }
    IdFenetre Parent(IdFenetre id) const override { return Trouve(id) != nullptr ? Trouve(id)->parent : 0; }
    QString NomClasse(IdFenetre id) const override { return Trouve(id) != nullptr ? Trouve(id)->classe : QString(); }
    int64_t Processus(IdFenetre id) const override { return Trouve(id) != nullptr ? Trouve(id)->pid : 0; }
    bool EstVisible(IdFenetre id) const override { return Trouve(id) != nullptr && Trouve(id)->visible; }
    bool EstMinimisee(IdFenetre id) const override { return Trouve(id) != nullptr && Trouve(id)->minimisee; }
    uint32_t Drapeaux(IdFenetre id) const override { return Trouve(id) != nullptr ? Trouve(id)->drapeaux : 0; }
    IdFenetre AvantPlan() const override { return avantPlan; }
    bool EstGelee(IdFenetre id) const override { return Trouve(id) != nullptr && Trouve(id)->gelee; }
    bool RepondDansLeDelai(IdFenetre id, int delaiMs) const override
    {
        const_cast<BureauFictif *>(this)->reponses = delaiMs;
        return !EstGelee(id);
    }
    bool Active(IdFenetre id) override
    {
        activees.push_back(id);
        return true;
    }
    bool Remonte(IdFenetre id) override
    {
        remontees.push_back(id);
        return true;
    }
    bool MetsAuDessus(IdFenetre id, bool dessus) override
    {
        auDessus.emplace_back(id, dessus);
        return true;
    }
    bool Minimise(IdFenetre id) override
    {
        minimisees.push_back(id);
        return true;
    }
    bool Restaure(IdFenetre id) override
    {
        restaurees.push_back(id);
        return true;
    }

private:
    std::map<IdFenetre, FenetreFictive> fenetres;
    std::vector<IdFenetre> ordre;
    std::map<IdFenetre, std::vector<IdFenetre>> enfants;
};

// Installs a desktop for the scope of the object.
class BureauInstalle {
public:
    BureauInstalle() : bureau(new BureauFictif), precedent(SystemeFenetres::Remplace(std::unique_ptr<BureauFictif>(bureau))) {}
    ~BureauInstalle() { SystemeFenetres::Remplace(std::move(precedent)); }
    BureauInstalle(BureauInstalle const &) = delete;
    BureauInstalle &operator=(BureauInstalle const &) = delete;
    BureauFictif *operator->() const { return bureau; }
    BureauFictif &operator*() const { return *bureau; }

private:
    BureauFictif *bureau;
    std::unique_ptr<SystemeFenetres> precedent;
};

} // namespace soutien_bureau

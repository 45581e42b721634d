#include "Quorvel/cloud-sync/CopiesEnTrop.h"

#include <algorithm>

#include <QString>

#include "Quorvel/cloud-sync/Metadonnees.h"

namespace synchro {

namespace {

// What the client asks of a copy to delete: no file, no content; its record
// is never modified, so a push takes no snapshot of it.
class CopieADetruire final : public DocumentNuvaris {
public:
    explicit CopieADetruire(Metadonnees const &m) : DocumentNuvaris(UniChemin(), m.DonneNom(), m.DonneType()) {}
    bool PrendsDonnees(QByteArray const &) override { return false; }
    QByteArray DonneDonnees() const override { return {}; }
};

void Annonce(Metadonnees &m)
{
    if (IMetadonneesObserver *o = m.DonneObservateur())
        o->MetadonneesOntChange();
}

} // namespace

struct CopiesEnTrop::Copie {
    std::shared_ptr<Metadonnees> record;
    CopieADetruire document;
    explicit Copie(Metadonnees const &m) : record(std::make_shared<Metadonnees>(m)), document(m)
    {
        record->MetsEstModifiay(false);
        record->MetsEstSupprimay(true);
    }
};

CopiesEnTrop::CopiesEnTrop() = default;
CopiesEnTrop::~CopiesEnTrop() = default;

void CopiesEnTrop::Vide() { copies.clear(); }

bool CopiesEnTrop::EstGardee(UniChaine const &guid, UniChaine const &autre)
{
    return QString(guid).compare(QString(autre)) < 0;
}

CopiesEnTrop::Copie *CopiesEnTrop::TrouveCopie(UniChaine const &guid) const
{
    if (guid.EstVide())
        return nullptr;
    for (std::unique_ptr<Copie> const &c : copies)
        if (c->record->DonneGuid() == guid)
            return c.get();
    return nullptr;
}

CopiesEnTrop::eReception CopiesEnTrop::Trie(Metadonnees const &recues, Metadonnees const *local)
{
    UniChaine const &guid = recues.DonneGuid();
    UniChaine const garde = local != nullptr ? local->DonneGuid() : UniChaine();
    if (recues.EstSupprimay()) {
        if (Copie *c = TrouveCopie(guid)) {
            // Deleted already, here or by the other computer.
            copies.erase(std::find_if(copies.begin(), copies.end(),
                                      [c](std::unique_ptr<Copie> const &p) { return p.get() == c; }));
            return eReception::Rien;
        }
        return !garde.EstVide() && guid == garde ? eReception::PerdueAilleurs : eReception::Rien;
    }
    if (garde.EstVide() || guid.EstVide() || guid == garde) {
        // A record that lost its copy takes the first live one it meets,
        // even one it was to delete.
        if (Copie *c = TrouveCopie(guid))
            copies.erase(std::find_if(copies.begin(), copies.end(),
                                      [c](std::unique_ptr<Copie> const &p) { return p.get() == c; }));
        return eReception::Document;
    }
    return eReception::AutreCopie;
}

bool CopiesEnTrop::Retiens(Metadonnees const &recues, Metadonnees const &local)
{
    bool const recueGardee = EstGardee(recues.DonneGuid(), local.DonneGuid());
    Metadonnees const &partante = recueGardee ? local : recues;
    if (Copie *c = TrouveCopie(partante.DonneGuid())) {
        // Changed again since: its deletion must name its present version.
        c->record->MetsVersion(partante.DonneVersion());
    } else {
        copies.push_back(std::make_unique<Copie>(partante));
    }
    return recueGardee;
}

void CopiesEnTrop::Adopte(Metadonnees &local, Metadonnees const &recues)
{
    local = recues;
    local.MetsEstSupprimay(false);
    local.MetsEstModifiay(true);
    Annonce(local);
}

void CopiesEnTrop::Oublie(Metadonnees &local)
{
    local.Reinitialise(true);
    Annonce(local);
}

bool CopiesEnTrop::PrendsReponse(Metadonnees const &reponse)
{
    Copie *c = TrouveCopie(reponse.DonneGuid());
    if (c == nullptr)
        return false;
    copies.erase(std::find_if(copies.begin(), copies.end(),
                              [c](std::unique_ptr<Copie> const &p) { return p.get() == c; }));
    return true;
}

std::vector<std::shared_ptr<Metadonnees>> CopiesEnTrop::DonneRecords() const
{
    std::vector<std::shared_ptr<Metadonnees>> records;
    records.reserve(copies.size());
    for (std::unique_ptr<Copie> const &c : copies)
        records.push_back(c->record);
    return records;
}

DocumentNuvaris *CopiesEnTrop::Trouve(UniChaine const &guid) const
{
    Copie *c = TrouveCopie(guid);
    return c != nullptr ? &c->document : nullptr;
}

} // namespace synchro

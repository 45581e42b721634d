/*
 * Keeps the user's answers to messages in QSettings files, one integer per message key. Initialise
 * records where each kind of store lives, and Instance opens the kind's shared store on first use
 * and points it at a key. The reads and writes that follow act on that current key. They
 * synchronise with the file each time, because several stores or programs may use the same one. A
 * copied store has its own QSettings and key, so later Instance calls do not affect it.
 */
#include "libguikit/composites/StockageReponse.h"

#include "libcorekit/platform/Registre.h"

std::map<DDialogue::eTypStockeur, std::pair<UniChaine, QSettings::Format>> StockageReponse::assocTypQSettings;
// The map owns these stores until LibereSingletons deletes them.
std::map<DDialogue::eTypStockeur, StockageReponse *> StockageReponse::laListeStockeurDefaut;

namespace {

QString const kGroupe = QStringLiteral("messageMemoire");

// QSettings reads "/" and "\" in a key as group separators.
QString NomEntree(UniChaine const &cle)
{
    QString nom = cle;
    // "%" must be encoded first, or the "%" of the later codes would be encoded again. The key
    // "a/b%" becomes "a/b%25", then "a%2Fb%25"; in the other order its slash would end up as
    // "%252F".
    nom.replace(u'%', QStringLiteral("%25"));
    nom.replace(u'/', QStringLiteral("%2F"));
    nom.replace(u'\\', QStringLiteral("%5C"));
    return nom;
}

QSettings *NouveauxReglages(QString const &fichier, QSettings::Format format, QObject *parent)
{
    return new QSettings(fichier, format, parent);
}

} // namespace

void StockageReponse::Initialise(DDialogue::eTypStockeur type, UniChaine const &emplacement, QSettings::Format format)
{
    assocTypQSettings[type] = {emplacement, format};
}

StockageReponse *StockageReponse::Instance(DDialogue::eTypStockeur type, UniChaine const &cle)
{
    auto trouve = laListeStockeurDefaut.find(type);
    if (trouve == laListeStockeurDefaut.end()) {
        QString emplacement;
        QSettings::Format format = QSettings::IniFormat;
        auto const enregistre = assocTypQSettings.find(type);
        if (enregistre != assocTypQSettings.end()) {
            emplacement = enregistre->second.first;
            format = enregistre->second.second;
        }
        if (emplacement.isEmpty()) {
            // No location given: the per-user hive, as the programs give it.
            emplacement = nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
            // A record with an empty location also comes here, and its own format is dropped with
            // it.
            format = QSettings::IniFormat;
        }
        // This object only carries the file name and format: the constructor opens its own
        // QSettings from them and keeps no pointer to this one. It has no parent, so neither do
        // the stores' settings, and the destructor is what frees them.
        QSettings const modele(emplacement, format);
        trouve = laListeStockeurDefaut.emplace(type, new StockageReponse(type, &modele)).first;
    }
    trouve->second->UtiliseGuid(cle);
    return trouve->second;
}

void StockageReponse::ReinitialiseToutLeStockeur(DDialogue::eTypStockeur type)
{
    // The empty key does not limit the erasure, but it stays the shared store's current key until
    // the next Instance call.
    Instance(type, UniChaine())->OublieTout();
}

void StockageReponse::LibereSingletons()
{
    for (auto &[type, stockeur] : laListeStockeurDefaut)
        delete stockeur;
    // Pointers obtained from Instance are dead from here on. The recorded locations stay, so a
    // later Instance call builds a new store at the same place.
    laListeStockeurDefaut.clear();
}

StockageReponse::StockageReponse(DDialogue::eTypStockeur type, QSettings const *modele)
    : afficheCase(type == DDialogue::StockeurNePlusMAviser), type(type),
      reglages(NouveauxReglages(modele->fileName(), modele->format(), modele->parent()))
{
}

StockageReponse::StockageReponse(StockageReponse const &autre)
    : afficheCase(autre.afficheCase), cle(autre.cle), type(autre.type),
      reglages(NouveauxReglages(autre.reglages->fileName(), autre.reglages->format(), autre.reglages->parent()))
{
}

StockageReponse &StockageReponse::operator=(StockageReponse const &autre)
{
    if (this == &autre)
        return *this;
    afficheCase = autre.afficheCase;
    cle = autre.cle;
    type = autre.type;
    // The new settings are opened before the old ones are deleted, so the member never points to
    // freed settings.
    QSettings *const nouveaux =
        NouveauxReglages(autre.reglages->fileName(), autre.reglages->format(), autre.reglages->parent());
    delete reglages;
    reglages = nouveaux;
    return *this;
}

StockageReponse::~StockageReponse()
{
    delete reglages;
}

DDialogue::eBoutons StockageReponse::DonneReponseEnregistree() const
{
    if (cle.EstVide())
        return DDialogue::kBoutonAucun;
    // Another store (or another program) may have written since this one read.
    reglages->sync();
    reglages->beginGroup(kGroupe);
    QVariant const valeur = reglages->value(NomEntree(cle), 0);
    reglages->endGroup();
    bool entier = false;
    // Base 0 accepts prefixes: "0x10" reads as 16 and "010" as 8.
    uint const reponse = valeur.toString().trimmed().toUInt(&entier, 0);
    if (!entier) {
        // ActualiseReponse writes an int, so a value with the top bit set is stored as negative
        // and toUInt rejects it. The cast restores the bits: "-2147483648" becomes 0x80000000.
        int const signe = valeur.toString().trimmed().toInt(&entier, 0);
        return entier ? static_cast<DDialogue::eBoutons>(static_cast<uint32_t>(signe)) : DDialogue::kBoutonAucun;
    }
    return static_cast<DDialogue::eBoutons>(reponse);
}

void StockageReponse::ActualiseReponse(int reponse)
{
    if (cle.EstVide())
        return;
    reglages->beginGroup(kGroupe);
    reglages->setValue(NomEntree(cle), reponse);
    // Each beginGroup needs its endGroup, or the next access would look in a nested group.
    reglages->endGroup();
    reglages->sync();
}

bool StockageReponse::UtilisateurADejaRepondu() const
{
    return DonneReponseEnregistree() != DDialogue::kBoutonAucun;
}

void StockageReponse::ReinitialiseSelonGuid()
{
    Reinitialise(cle);
}

void StockageReponse::Reinitialise(UniChaine const &cleAOublier)
{
    // Inside a group, QSettings::remove with an empty name erases the whole group, so this test
    // protects the other answers.
    if (cleAOublier.EstVide())
        return;
    reglages->beginGroup(kGroupe);
    reglages->remove(NomEntree(cleAOublier));
    reglages->endGroup();
    reglages->sync();
}

void StockageReponse::OublieTout()
{
    // Entries written by others since the last read must be loaded first, or the removal would not
    // cover them. Kinds that share the file lose their answers together.
    reglages->sync();
    reglages->remove(kGroupe);
    reglages->sync();
}

UniChaine StockageReponse::DonneMessagePourJournalisation() const
{
    QString texte;
    // This test rereads the file. The key below is logged as given, not in its encoded form.
    if (UtilisateurADejaRepondu()) {
        texte = QStringLiteral("TypeDeStockeur: ");
        if (type == DDialogue::StockeurParDefaut)
            texte += QStringLiteral("StockeurParDefaut");
        else if (type == DDialogue::StockeurNePlusMAviser)
            texte += QStringLiteral("StockeurNePlusMAviser");
        texte += u'\t';
    }
    texte += QStringLiteral("GUID: ") + QString(cle) + u'\t';
    return UniChaine(texte);
}

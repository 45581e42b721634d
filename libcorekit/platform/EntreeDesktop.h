#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

// One desktop entry file (the freedesktop.org format of menu entries, autostart
// entries and links): the keys of its "[Desktop Entry]" group, in order, with
// their string values unescaped. Other groups are not kept. The reader refuses
// damaged files (bytes that are not UTF-8, no "[Desktop Entry]" group, a line of
// that group that is neither blank, a comment nor "key=value") rather than guess;
// the writer escapes every value, so a value cannot add a line or a key.
class EntreeDesktop {
public:
    bool LisFichier(QString const &chemin);
    bool LisOctets(QByteArray const &octets);
    // Writes the file through a temporary file and a rename, creating its folder.
    bool EcrisFichier(QString const &chemin) const;
    QByteArray Octets() const;

    // The unescaped value, null when the key is absent.
    QString Valeur(QString const &cle) const;
    void Mets(QString const &cle, QString const &valeur);
    void Vide() { cles.clear(); }

    // The escapes of string values: "\\", "\n", "\t", "\r", "\s".
    static QString Echappe(QString const &texte);
    static QString Desechappe(QString const &texte);
    // One argument of an "Exec" line between double quotes, with '"', '`', '$'
    // and '\' escaped and every '%' doubled.
    static QString CiteArgumentExec(QString const &argument);

    // The folders of this user's and of every user's autostart entries: the
    // first of XDG_CONFIG_HOME (else ~/.config) and of XDG_CONFIG_DIRS (else
    // /etc/xdg), followed by "/autostart". Relative settings are ignored.
    static QString DossierDemarrageUtilisateur();
    static QString DossierDemarrageMachine();
    // The user's menu entries: XDG_DATA_HOME (else ~/.local/share), "/applications".
    static QString DossierApplicationsUtilisateur();
    // Whether a name can be a file name of its own in a folder: not empty, not
    // "." or "..", without "/" or a zero character.
    static bool NomFichierSur(QString const &nom);

private:
    std::vector<std::pair<QString, QString>> cles;
};

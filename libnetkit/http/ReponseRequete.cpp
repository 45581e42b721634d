/*
 * Defines the reply interface's destructor and its default, null native reply.
 */
#include "libnetkit/http/ReponseRequete.h"

ReponseRequete::~ReponseRequete() = default;

ObjetMonoplateforme *ReponseRequete::DonneReponseNative() const { return nullptr; }

<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: notes, descriptions of marks, words without translation and
  pronunciations not found. Everything they show is written by the shared
  templates of dicos_quorvel_commun.xsl.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The note page: its header says "note" and has no headword to show. -->
  <xsl:template match="entete[@type = 'note']">
    <div class="entete note"/>
  </xsl:template>
</xsl:stylesheet>

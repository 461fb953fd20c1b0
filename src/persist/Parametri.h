#pragma once
// The defaults file: key-value records that fill the input panel at start-up
// and that the "!" button rewrites from the panel.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The defaults are a few dozen short records: a larger file is not read.
inline constexpr size_t kMaxDefaultsBytes = size_t(1) << 20;

class Parametri {
  public:
    Parametri();

    // Value under the key (case-sensitive), "" when absent. The first Leggi,
    // Scrivi or Imposta reads the file; later calls use what it gave.
    std::string Leggi(const std::string& NomeParametro);
    // Sets the key (appending it when new) and rewrites the whole file.
    // False when the file could not be written (a message has been shown).
    bool Scrivi(const std::string& NomeParametro, const std::string& Valore);
    // Sets the key without writing; ScriviFile writes the table.
    void Imposta(const std::string& NomeParametro, const std::string& Valore);
    bool ScriviFile();

    const std::string& NomeFile() const { return fileName_; }
    void NomeFile(const std::string& name) { fileName_ = name; }

    // Why the file was not read ("" when it was, or when it is missing or
    // unreadable): too large, or not a regular file.
    const std::string& refusal() const { return refusal_; }

    // The rows in use, in file order.
    const std::vector<std::pair<std::string, std::string>>& rows() const { return pairs_; }

  private:
    void LeggiFile();
    void readIfEmpty();

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::string fileName_;
    bool read_ = false; // the file has been read (or tried)
    // Why the file was not read on purpose (too large, or no regular file).
    std::string refusal_;
};

// Parses the bytes of a defaults file into its records.
std::vector<std::pair<std::string, std::string>> parseDefaults(const std::string& bytes);
// The bytes of a defaults file holding these records.
std::string formatDefaults(const std::vector<std::pair<std::string, std::string>>& rows);

// Fills the panel of mainForm() from the defaults file; a file not read on
// purpose is reported, and the built-in defaults hold.
void CaricaParametri();
// Writes the panel into the defaults file (one write, after every key is set).
void SalvaParametri();

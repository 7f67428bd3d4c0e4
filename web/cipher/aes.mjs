// The AES the web build deciphers with: @noble/ciphers' AES-256-CBC,
// bundled by esbuild into one script that emcc puts in front of the game's
// code (cmake/WebCipher.cmake). The page fetches nothing for it.
import { cbc } from '@noble/ciphers/aes.js';

// encrypt: true to encipher; key 32 bytes, iv 16 bytes, data a whole
// number of 16-byte blocks (the caller checks). Returns the bytes out.
export function aesCbc(encrypt, key, iv, data) {
  const mode = cbc(key, iv, { disablePadding: true });
  return encrypt ? mode.encrypt(data) : mode.decrypt(data);
}

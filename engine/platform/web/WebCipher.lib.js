// The JavaScript side of engine/platform/web/WebCipher.cpp: copies the
// bytes out of the wasm heap, runs the bundled AES (web/cipher/aes.mjs,
// global VandrelAes) and copies the result back. 1 when it worked.
mergeInto(LibraryManager.library, {
  vandrel_aes_cbc: function (encrypt, data, size, key, iv, out) {
    try {
      var result = VandrelAes.aesCbc(encrypt !== 0, HEAPU8.slice(key, key + 32), HEAPU8.slice(iv, iv + 16),
                                     HEAPU8.slice(data, data + size));
      if (result.length !== size) return 0;
      HEAPU8.set(result, out);
      return 1;
    } catch (e) {
      return 0;
    }
  },
});

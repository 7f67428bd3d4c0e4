// The JavaScript side of engine/platform/web/WebShare.cpp. The share comes
// from a button's touch handled in the frame after it, within the browser's
// short "user activation" window that navigator.share and the clipboard ask for.
mergeInto(LibraryManager.library, {
  vandrel_share: function (text) {
    var message = UTF8ToString(text);
    var url = location.href.split('#')[0];
    var data = { title: document.title, text: message, url: url };
    var note = function (words) {
      var old = document.getElementById('vandrel-note');
      if (old) old.remove();
      var div = document.createElement('div');
      div.id = 'vandrel-note';
      div.setAttribute('role', 'status');
      div.textContent = words;
      div.style.cssText = 'position:fixed;left:50%;bottom:calc(env(safe-area-inset-bottom, 0px) + 12%);' +
        'transform:translateX(-50%);padding:10px 18px;border-radius:18px;background:rgba(47,58,86,0.92);' +
        'color:#fff;font:600 16px sans-serif;pointer-events:none;z-index:10;transition:opacity 0.4s;';
      document.body.appendChild(div);
      setTimeout(function () { div.style.opacity = '0'; }, 1600);
      setTimeout(function () { div.remove(); }, 2100);
    };
    var copy = function () {
      var done = function () { note('link copied'); };
      var fallback = function () {
        var area = document.createElement('textarea');
        area.value = url;
        area.style.cssText = 'position:fixed;opacity:0;';
        document.body.appendChild(area);
        area.select();
        var ok = false;
        try { ok = document.execCommand('copy'); } catch (e) {}
        area.remove();
        note(ok ? 'link copied' : url);
      };
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(url).then(done, fallback);
      else fallback();
    };
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      // A share the player cancels is no failure; one the browser refuses
      // (no activation, no share target) falls back to the copy.
      navigator.share(data).catch(function (e) { if (!e || e.name !== 'AbortError') copy(); });
    } else {
      copy();
    }
  },
});

// What the web host (WebMain.cpp) tells the page: the page's own script
// (app/web/page/vandrel-page.js) sets window.VandrelPage with these.
mergeInto(LibraryManager.library, {
  vandrel_page_layout: function () {
    if (typeof VandrelPage !== 'undefined') VandrelPage.layout();
  },
  vandrel_page_failed: function (message) {
    var text = UTF8ToString(message);
    if (typeof VandrelPage !== 'undefined') VandrelPage.fail('The game could not start: ' + text);
    else console.error(text);
  },
  vandrel_page_ready: function () {
    if (typeof VandrelPage !== 'undefined') VandrelPage.ready();
  },
});

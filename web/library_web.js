// Two calls of the C library answered the page's way (linked with --js-library).
mergeInto(LibraryManager.library, {
  // fsync on the kept folder waits until its copy in IndexedDB is written, and says when it could not be:
  // a full store is a full disk (ENOSPC), anything else an I/O error. Either way the game hears back.
  fd_sync__deps: ['$SYSCALLS', '$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
    return Asyncify.handleSleep(function (wakeUp) {
      var mount = stream.node.mount;
      if (!mount.type.syncfs) {
        wakeUp(0);
        return;
      }
      mount.type.syncfs(mount, false, function (err) {
        if (!err) wakeUp(0);
        else wakeUp(err.name === 'QuotaExceededError' ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
      });
    });
  },

  // The canvas follows the screen's pixels, as far as the GPU can draw them (the page's glue decides).
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    return Module['grinwellPixelRatio'] ? Module['grinwellPixelRatio']() : window.devicePixelRatio || 1;
  },
});

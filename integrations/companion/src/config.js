// The connection's settings as Companion asks for them, and their reading into what the client needs.
// The token lives in Companion's secret store, not in the config that the web UI sees.

export const DEFAULT_PORT = 8421

export const CONFIG_FIELDS = [
	{
		type: 'static-text',
		id: 'info',
		width: 12,
		label: 'Tickora',
		value:
			'Switch remote access on in Tickora (Settings, page "远程" / Remote) and give its address, port and control token here. ' +
			'The token is shown once when "新口令…" (New token) makes it.',
	},
	{ type: 'textinput', id: 'host', width: 8, label: 'Address of the computer running Tickora', default: '127.0.0.1' },
	{ type: 'number', id: 'port', width: 4, label: 'Port', default: DEFAULT_PORT, min: 1, max: 65535 },
	{ type: 'secret-text', id: 'token', width: 12, label: 'Control token' },
	{ type: 'checkbox', id: 'tls', width: 4, label: 'HTTPS (Tickora has a certificate)', default: false },
	{
		type: 'textinput',
		id: 'certificate',
		width: 8,
		label: "Tickora's certificate (PEM), when Tickora made it itself; empty: trust the system's authorities",
		default: '',
		multiline: true,
		isVisible: (options) => options.tls === true,
	},
]

// "192.168.1.10", "timer.local", "::1", "[::1]", or a pasted address such as "http://192.168.1.10:8421/".
// Returns { host, port, token, tls, ca } or { error }: a port written in the address wins over the port
// field, and an https:// address means HTTPS.
export function readConfig(config = {}, secrets = {}) {
	let host = String(config.host ?? '').trim()
	let port = Number(config.port ?? DEFAULT_PORT)
	const token = String(secrets?.token ?? '').trim()
	let tls = config.tls === true
	const ca = String(config.certificate ?? '').trim()
	if (/^[a-z]+:\/\//i.test(host)) {
		try {
			const url = new URL(host)
			host = url.hostname
			if (url.port) port = Number(url.port)
			if (url.protocol === 'https:') tls = true
		} catch {
			return { error: `not an address: ${host}` }
		}
	}
	host = host.replace(/\/+$/, '')
	const bare = host.startsWith('[') && host.endsWith(']') ? host.slice(1, -1) : host
	if (!bare) return { error: 'no address' }
	if (!/^[A-Za-z0-9.:_-]+$/.test(bare)) return { error: `not an address: ${host}` }
	if (!Number.isInteger(port) || port < 1 || port > 65535) return { error: `not a port: ${config.port}` }
	if (tls && ca && !/^-----BEGIN CERTIFICATE-----[\s\S]+-----END CERTIFICATE-----$/.test(ca))
		return { error: 'the certificate is not in PEM form (-----BEGIN CERTIFICATE----- ...)' }
	return { host: bare, port, token, tls, ca: tls ? ca : '' }
}
